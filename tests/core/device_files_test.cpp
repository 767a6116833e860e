/*
 * Checks the digest functions and the file helpers that saving rests on, against real files in a
 * temporary directory per case. The digests are held to fixed vectors and to each other. The file
 * cases cover what a caller sees on success and on failure: the status, the message, and which
 * files are left on disk afterwards.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/device/digest.h"
#include "platform/device/sha256_portable.h"
#include "platform/device/file_io.h"
#include "save_test_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(Digest, StandardVectors) {
    EXPECT_EQ(device::sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(device::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message is 56 bytes long, so its padding and length no longer fit in the first 64-byte
    // block and a second one is hashed.
    EXPECT_EQ(device::sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// The phone build's own SHA-256 gives what OpenSSL gives, across the padding's edges (55,
// 56 and 64 bytes need one more block or not) and multi-block inputs.
TEST(Digest, ThePortableOneMatchesOpenSsl) {
    std::string bytes;
    // The lengths ascend, so the string only ever grows and each input extends the one before. The
    // fill gives 7, 138, 13 and so on, which makes neighbouring bytes differ and exposes a swapped
    // or skipped byte.
    for (std::size_t n : {0u, 1u, 3u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        while (bytes.size() < n) bytes.push_back(static_cast<char>((bytes.size() * 131 + 7) & 0xff));
        EXPECT_EQ(device::detail::sha256_hex_portable(bytes.substr(0, n)), device::sha256_hex(bytes.substr(0, n))) << n;
    }
}

TEST(FileIo, ReadsTellMissingFromUnreadable) {
    testsupport::TempDir dir;
    device::FileRead missing = device::read_file(dir.path() / "none");
    EXPECT_EQ(missing.status, device::ReadStatus::Missing);
    EXPECT_FALSE(missing.message.empty());

    // A directory exists but has no content to read, so it must not be reported as Missing.
    device::FileRead directory = device::read_file(dir.path());
    EXPECT_EQ(directory.status, device::ReadStatus::Unreadable);
    EXPECT_FALSE(directory.message.empty());

    // The length is passed explicitly; without it the string would end at the embedded zero and
    // the test would only cover "a".
    WriteText(dir.path() / "f", std::string("a\0b", 3));
    device::FileRead read = device::read_file(dir.path() / "f");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.content, std::string("a\0b", 3));
}

TEST(FileIo, AtomicWriteReplacesAndCleansUp) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "save.json";
    // The first text is the longer one, so a replacement that left old bytes behind would show up
    // as a tail after "second".
    ASSERT_TRUE(device::write_file_atomic(file, "first, and longer"));
    ASSERT_TRUE(device::write_file_atomic(file, "second"));
    EXPECT_EQ(ReadText(file), "second");
    EXPECT_FALSE(fs::exists(dir.path() / "save.json.tmp"));

    // The parent directory "no" does not exist, so the write has to fail, and the message has to
    // name the path.
    device::FileResult failed = device::write_file_atomic(dir.path() / "no" / "such.json", "x");
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find("no/such.json"), std::string::npos);
}

TEST(FileIo, MovingAsideNeverOverwritesAnEarlierOne) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "save.json";
    // Each round's text is the name the file should end up under, so reading it back shows that
    // the content moved too. The files from earlier rounds stay in the directory, which is what
    // forces -2 and then -3.
    for (const char* expected : {"save.json.broken", "save.json.broken-2", "save.json.broken-3"}) {
        WriteText(file, expected);
        device::MovedAside moved = device::move_aside(file, ".broken");
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved.moved_to, dir.path() / expected);
        EXPECT_EQ(ReadText(moved.moved_to), expected);
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_FALSE(device::move_aside(file, ".broken")); // nothing left to move
}

TEST(FileIo, AnAsideNameTooLongSaysSoRatherThanThatNoNameIsFree) {
    testsupport::TempDir dir;
    // 250 characters fit the usual 255-byte limit for a file name, but 257 with ".broken" do not.
    // Trying further numbered names could not help, so the system's own error has to come through.
    const std::filesystem::path file = dir.path() / std::string(250, 's');
    std::ofstream(file) << "x";
    for (const device::MovedAside& kept :
         {device::move_aside(file, ".broken"), device::copy_aside(file, "x", ".broken")}) {
        EXPECT_FALSE(kept);
        EXPECT_NE(kept.message.find("File name too long"), std::string::npos) << kept.message;
        EXPECT_EQ(kept.message.find("no free name"), std::string::npos) << kept.message;
    }
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(FileIo, RemoveIfExists) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "f";
    // Nothing to remove counts as success.
    EXPECT_TRUE(device::remove_if_exists(file));
    WriteText(file, "x");
    EXPECT_TRUE(device::remove_if_exists(file));
    EXPECT_FALSE(fs::exists(file));
}
