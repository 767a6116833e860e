// Reading Wavefront OBJ files into meshes. Corners that repeat the same position, texture
// coordinate and normal share a vertex.

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"
#include "platform/render/mesh.h"

namespace render {

using engine::Vec2;
using engine::Vec3;

namespace {

// "7", "7/2", "7//3", "7/2/3", negative meaning from the end; 0 when missing or wrong.
int obj_index(const std::string& text, int count) {
    // A corner such as "7//3" leaves its middle part empty, and that counts as missing, not as an
    // error.
    if (text.empty()) return 0;
    int i = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The end check refuses text with a tail: "7x" parses as 7 but stops early, so it yields 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0; // drops its face
    // With 8 entries read so far, -1 becomes 8 and -8 becomes 1; -9 becomes 0 and fails the range
    // test below.
    if (i < 0) i = count + 1 + i;
    return i >= 1 && i <= count ? i : 0;
}

} // namespace

// Reads line by line and skips any keyword other than v, vt, vn and f. Indices are checked against
// the lists as filled so far, so a face can use just the data that stands above it.
std::shared_ptr<Mesh> Mesh::from_obj_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log_error("mesh \"" + path.string() + "\": cannot be opened");
        return nullptr;
    }
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<Vec3> out_v, out_n;
    std::vector<Vec2> out_uv;
    std::vector<int> tris;
    // Maps each (position, uv, normal) index triple to its output vertex, so the three out lists
    // grow together and share one index.
    std::map<std::tuple<int, int, int>, int> corners;
    bool has_normals = true;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string key;
        ls >> key;
        if (key == "v") {
            Vec3 p;
            ls >> p.x >> p.y >> p.z;
            positions.push_back({p.x, p.y, -p.z});
        } else if (key == "vt") {
            Vec2 t;
            ls >> t.x >> t.y;
            uvs.push_back(t);
        } else if (key == "vn") {
            Vec3 n;
            ls >> n.x >> n.y >> n.z;
            normals.push_back({n.x, n.y, -n.z});
        } else if (key == "f") {
            std::vector<int> face;
            std::string corner;
            bool ok = true;
            while (ls >> corner) {
                std::string parts[3];
                std::size_t a = corner.find('/');
                // For "7/2/3" the slashes are at 1 and 3, giving "7", "2", "3". For "7" there is
                // no slash, and substr takes the whole text.
                parts[0] = corner.substr(0, a);
                if (a != std::string::npos) {
                    std::size_t b = corner.find('/', a + 1);
                    parts[1] = corner.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
                    if (b != std::string::npos) parts[2] = corner.substr(b + 1);
                }
                int pi = obj_index(parts[0], static_cast<int>(positions.size()));
                int ti = obj_index(parts[1], static_cast<int>(uvs.size()));
                int ni = obj_index(parts[2], static_cast<int>(normals.size()));
                if (!pi) {
                    ok = false;
                    break;
                }
                // One corner without a normal is enough to have the normals of the whole mesh
                // computed from its triangles instead.
                if (!ni) has_normals = false;
                auto key3 = std::make_tuple(pi, ti, ni);
                auto it = corners.find(key3);
                if (it == corners.end()) {
                    it = corners.emplace(key3, static_cast<int>(out_v.size())).first;
                    out_v.push_back(positions[pi - 1]);
                    // Missing uvs and normals are filled with defaults to keep the lists the same
                    // length as out_v.
                    out_uv.push_back(ti ? uvs[ti - 1] : Vec2{});
                    out_n.push_back(ni ? normals[ni - 1] : Vec3{});
                }
                face.push_back(it->second);
            }
            // Four corners 0 1 2 3 give the triangles (0, 2, 1) and (0, 3, 2).
            if (!ok || face.size() < 3) continue;
            // A fan, with the winding turned: mirroring z turned every face inside out.
            for (std::size_t k = 1; k + 1 < face.size(); ++k) tris.insert(tris.end(), {face[0], face[k + 1], face[k]});
        }
    }
    if (tris.empty()) {
        engine::log_error("mesh \"" + path.string() + "\": no faces");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->set_vertices(std::move(out_v));
    mesh->set_uvs(std::move(out_uv));
    mesh->set_triangles(std::move(tris));
    // Must follow set_vertices and set_triangles, since the recalculation works from both.
    if (has_normals) mesh->set_normals(std::move(out_n));
    else mesh->recalculate_normals();
    return mesh;
}

// Built-in names win over files, and both kinds of mesh are shared: a change made through one
// holder shows in all of them.
std::shared_ptr<Mesh> Mesh::named(std::string_view name) {
    if (auto shape = builtin(name)) return shape;
    if (!name.ends_with(".obj")) return nullptr;
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> files;
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    std::shared_ptr<Mesh> mesh = from_obj_file(engine::resolve_asset(std::string(name)));
    files.emplace(std::string(name), mesh); // a failure is remembered too: logged once
    return mesh;
}

} // namespace render
