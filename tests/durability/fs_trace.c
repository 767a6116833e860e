/* Records the file-system calls a process makes under one folder, for the durability
 * tests: preloaded into a child run (LD_PRELOAD) with IRONCONVOY_FS_TRACE naming the trace
 * file and IRONCONVOY_FS_TRACE_DIR the folder. One line a call, after the call returned:
 *
 *   open FD FLAGS PATH | write FD LENGTH HEX | pwrite FD OFFSET LENGTH HEX
 *   truncate FD LENGTH | fsync FD | fdatasync FD | close FD
 *   rename FROM TO | unlink PATH | mkdir PATH | remove PATH
 *
 * With IRONCONVOY_FS_TRACE_DROP_SYNCS set, fsync and fdatasync under the folder do nothing
 * and are not recorded, as if the writer had left them out: the tests use it to show that
 * their checks catch such a writer.
 *
 * Failed calls are not recorded: they changed nothing. Only what a power cut can lose is
 * of interest, so reads, locks and memory maps are left out. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define MAX_FDS 4096

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int trace_fd = -1;
static int drop_syncs; /* IRONCONVOY_FS_TRACE_DROP_SYNCS: fsync does nothing, as if left out */
static char folder[PATH_MAX];
static size_t folder_length;
static char traced[MAX_FDS]; /* fds opened under the folder */

static ssize_t (*real_write)(int, const void*, size_t);
static ssize_t (*real_pwrite)(int, const void*, size_t, off_t);
static int (*real_open)(const char*, int, ...);
static int (*real_openat)(int, const char*, int, ...);
static int (*real_close)(int);
static int (*real_fsync)(int);
static int (*real_fdatasync)(int);
static int (*real_ftruncate)(int, off_t);
static int (*real_rename)(const char*, const char*);
static int (*real_renameat)(int, const char*, int, const char*);
static int (*real_unlink)(const char*);
static int (*real_mkdir)(const char*, mode_t);
static int (*real_remove)(const char*);

static void resolve(void) {
    if (real_write) return;
    real_write = dlsym(RTLD_NEXT, "write");
    real_pwrite = dlsym(RTLD_NEXT, "pwrite64");
    real_open = dlsym(RTLD_NEXT, "open64");
    real_openat = dlsym(RTLD_NEXT, "openat64");
    real_close = dlsym(RTLD_NEXT, "close");
    real_fsync = dlsym(RTLD_NEXT, "fsync");
    real_fdatasync = dlsym(RTLD_NEXT, "fdatasync");
    real_ftruncate = dlsym(RTLD_NEXT, "ftruncate64");
    real_rename = dlsym(RTLD_NEXT, "rename");
    real_renameat = dlsym(RTLD_NEXT, "renameat");
    real_unlink = dlsym(RTLD_NEXT, "unlink");
    real_mkdir = dlsym(RTLD_NEXT, "mkdir");
    real_remove = dlsym(RTLD_NEXT, "remove");
    const char* file = getenv("IRONCONVOY_FS_TRACE");
    const char* dir = getenv("IRONCONVOY_FS_TRACE_DIR");
    if (!file || !dir || strlen(dir) >= sizeof folder) return;
    strcpy(folder, dir);
    folder_length = strlen(folder);
    trace_fd = real_open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    drop_syncs = getenv("IRONCONVOY_FS_TRACE_DROP_SYNCS") != NULL;
}

static int under_folder(const char* path) {
    return trace_fd >= 0 && path && strncmp(path, folder, folder_length) == 0 &&
           (path[folder_length] == '/' || path[folder_length] == '\0');
}

static int is_traced(int fd) { return trace_fd >= 0 && fd >= 0 && fd < MAX_FDS && traced[fd]; }

static void emit(const char* text, size_t length) {
    while (length > 0) {
        ssize_t n = real_write(trace_fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= (size_t)n;
    }
}

static void line(const char* format, ...) {
    char buffer[3 * PATH_MAX];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) emit(buffer, (size_t)n < sizeof buffer ? (size_t)n : sizeof buffer - 1);
}

static void data_line(const char* head, const void* data, size_t length) {
    static const char digits[] = "0123456789abcdef";
    char chunk[1024];
    size_t used = 0;
    emit(head, strlen(head));
    for (size_t i = 0; i < length; ++i) {
        unsigned char byte = ((const unsigned char*)data)[i];
        chunk[used++] = digits[byte >> 4];
        chunk[used++] = digits[byte & 15];
        if (used == sizeof chunk) {
            emit(chunk, used);
            used = 0;
        }
    }
    chunk[used++] = '\n';
    emit(chunk, used);
}

static void opened(int fd, int flags, const char* path) {
    if (fd < 0 || fd >= MAX_FDS || !under_folder(path)) return;
    traced[fd] = 1;
    line("open %d %d %s\n", fd, flags, path);
}

int open64(const char* path, int flags, ...) {
    pthread_mutex_lock(&lock);
    resolve();
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    int fd = real_open(path, flags, mode);
    opened(fd, flags, path);
    pthread_mutex_unlock(&lock);
    return fd;
}
int open(const char* path, int flags, ...) __attribute__((alias("open64")));

int openat64(int dir, const char* path, int flags, ...) {
    pthread_mutex_lock(&lock);
    resolve();
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    int fd = real_openat(dir, path, flags, mode);
    if (dir == AT_FDCWD || path[0] == '/') opened(fd, flags, path);
    pthread_mutex_unlock(&lock);
    return fd;
}
int openat(int dir, const char* path, int flags, ...) __attribute__((alias("openat64")));

ssize_t write(int fd, const void* data, size_t length) {
    resolve();
    ssize_t n = real_write(fd, data, length);
    if (n > 0 && is_traced(fd)) {
        pthread_mutex_lock(&lock);
        char head[64];
        snprintf(head, sizeof head, "write %d %zd ", fd, n);
        data_line(head, data, (size_t)n);
        pthread_mutex_unlock(&lock);
    }
    return n;
}

ssize_t pwrite64(int fd, const void* data, size_t length, off_t offset) {
    resolve();
    ssize_t n = real_pwrite(fd, data, length, offset);
    if (n > 0 && is_traced(fd)) {
        pthread_mutex_lock(&lock);
        char head[96];
        snprintf(head, sizeof head, "pwrite %d %lld %zd ", fd, (long long)offset, n);
        data_line(head, data, (size_t)n);
        pthread_mutex_unlock(&lock);
    }
    return n;
}
ssize_t pwrite(int fd, const void* data, size_t length, off_t offset) __attribute__((alias("pwrite64")));

int ftruncate64(int fd, off_t length) {
    resolve();
    int r = real_ftruncate(fd, length);
    if (r == 0 && is_traced(fd)) {
        pthread_mutex_lock(&lock);
        line("truncate %d %lld\n", fd, (long long)length);
        pthread_mutex_unlock(&lock);
    }
    return r;
}
int ftruncate(int fd, off_t length) __attribute__((alias("ftruncate64")));

/* fsync and fdatasync: both make a file's bytes durable, or a folder's names. */
static int sync_call(int fd, int (*real)(int), const char* name) {
    if (drop_syncs && is_traced(fd)) return 0;
    int r = real(fd);
    if (r == 0 && is_traced(fd)) {
        pthread_mutex_lock(&lock);
        line("%s %d\n", name, fd);
        pthread_mutex_unlock(&lock);
    }
    return r;
}

int fsync(int fd) {
    resolve();
    return sync_call(fd, real_fsync, "fsync");
}

int fdatasync(int fd) {
    resolve();
    return sync_call(fd, real_fdatasync, "fdatasync");
}

int close(int fd) {
    resolve();
    pthread_mutex_lock(&lock);
    int was = is_traced(fd);
    if (was) traced[fd] = 0;
    int r = real_close(fd);
    if (was) line("close %d\n", fd);
    pthread_mutex_unlock(&lock);
    return r;
}

int rename(const char* from, const char* to) {
    resolve();
    int r = real_rename(from, to);
    if (r == 0 && (under_folder(from) || under_folder(to))) {
        pthread_mutex_lock(&lock);
        line("rename %s %s\n", from, to);
        pthread_mutex_unlock(&lock);
    }
    return r;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
    resolve();
    int r = real_renameat(from_dir, from, to_dir, to);
    if (r == 0 && (under_folder(from) || under_folder(to))) {
        pthread_mutex_lock(&lock);
        line("rename %s %s\n", from, to);
        pthread_mutex_unlock(&lock);
    }
    return r;
}

int unlink(const char* path) {
    resolve();
    int r = real_unlink(path);
    if (r == 0 && under_folder(path)) {
        pthread_mutex_lock(&lock);
        line("unlink %s\n", path);
        pthread_mutex_unlock(&lock);
    }
    return r;
}

int mkdir(const char* path, mode_t mode) {
    resolve();
    int r = real_mkdir(path, mode);
    if (r == 0 && under_folder(path)) {
        pthread_mutex_lock(&lock);
        line("mkdir %s\n", path);
        pthread_mutex_unlock(&lock);
    }
    return r;
}

/* The C library's remove() (what std::filesystem::remove calls) unlinks without going
 * through unlink() above. */
int remove(const char* path) {
    resolve();
    int r = real_remove(path);
    if (r == 0 && under_folder(path)) {
        pthread_mutex_lock(&lock);
        line("remove %s\n", path);
        pthread_mutex_unlock(&lock);
    }
    return r;
}
