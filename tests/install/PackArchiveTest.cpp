// The shipped packs: sound zip archives of one pack, or of a behaviour pack and its resource
// pack, whose manifests the game accepts, holding every file of their source folder unchanged
// and a PNG icon for each pack.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps every byte as stored, so the zip offsets hold and shipped files can be
// compared with their sources. A file that cannot be opened throws instead of reading as empty.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Zip numbers are little-endian. The casts to uint8_t stop a char of 0x80 or more from
// sign-extending into the upper bits, and at() throws std::out_of_range when an offset lies past
// the end of a truncated archive.
std::uint32_t u16(const std::string& s, std::size_t at) {
    return std::uint8_t(s.at(at)) | std::uint8_t(s.at(at + 1)) << 8;
}
// The low half comes first: the bytes 50 4b 01 02 give 0x4b50 | 0x0201 << 16 = 0x02014b50, the
// central directory signature tested below.
std::uint32_t u32(const std::string& s, std::size_t at) { return u16(s, at) | u16(s, at + 2) << 16; }

// Every member of a zip archive, decompressed; throws on any inconsistency or bad CRC.
std::map<std::string, std::string> unzip(const std::string& zip) {
    // The record closes the archive, perhaps followed by a comment, so the search runs from the
    // back; the same four bytes earlier in packed data are passed over.
    std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos) throw std::runtime_error("no end-of-central-directory record");
    std::size_t entries = u16(zip, eocd + 10);
    std::size_t at = u32(zip, eocd + 16);
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < entries; ++i) {
        if (u32(zip, at) != 0x02014b50) throw std::runtime_error("bad central directory entry");
        std::uint32_t method = u16(zip, at + 10), crc = u32(zip, at + 16);
        // Sizes and CRC are taken from the central directory because a local header may hold zeros
        // there when a data descriptor follows the data.
        std::size_t packed = u32(zip, at + 20), size = u32(zip, at + 24);
        std::size_t name_len = u16(zip, at + 28), extra_len = u16(zip, at + 30), comment_len = u16(zip, at + 32);
        std::size_t local = u32(zip, at + 42);
        std::string name = zip.substr(at + 46, name_len);
        // Step to the next directory entry: 46 fixed bytes, then three fields of variable length.
        // The rest of the loop body works from the local header offset and no longer needs this
        // position.
        at += 46 + name_len + extra_len + comment_len;
        if (u32(zip, local) != 0x04034b50) throw std::runtime_error(name + ": bad local header");
        // The local header repeats the name and extra lengths, and its extra field may differ in
        // length from the one in the directory, so the start of the data is worked out from the
        // local values.
        std::size_t data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        std::string bytes(size, '\0');
        if (method == 0) {
            bytes = zip.substr(data, packed);
        } else if (method == 8) {
            // Zeroed fields make zlib use its default allocator.
            z_stream z{};
            // Negative window bits select raw deflate, the form zip stores, without the zlib
            // header and checksum.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
            z.avail_in = uInt(packed);
            z.next_out = reinterpret_cast<Bytef*>(bytes.data());
            // The output buffer is exactly the declared size. A longer stream cannot reach
            // Z_STREAM_END, and a shorter one ends with total_out below size, so both fail the
            // check.
            z.avail_out = uInt(size);
            int rc = inflate(&z, Z_FINISH);
            // Freed before the check, so that the throw does not leak the inflate state.
            inflateEnd(&z);
            if (rc != Z_STREAM_END || z.total_out != size) throw std::runtime_error(name + ": does not inflate");
        } else {
            throw std::runtime_error(name + ": unknown compression method " + std::to_string(method));
        }
        // The CRC covers the decompressed bytes, so one check serves stored and deflated members
        // alike.
        if (crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())) != crc)
            throw std::runtime_error(name + ": CRC mismatch");
        out[name] = bytes;
    }
    return out;
}

// Accepts [1, 0, 0]; refuses [1, 0], a negative part and the string "1.0.0".
bool is_version(const json& v) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& n : v)
        if (!n.is_number_integer() || n.get<int>() < 0) return false;
    return true;
}

// Lower-case version 4 UUIDs: the third group starts with 4 and the fourth with 8, 9, a or b. The
// pattern has no anchors, since regex_match already demands the whole string.
const std::regex uuid_form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// The packs of one archive: the folders ("" for the top) that hold a manifest.json.
std::vector<std::string> pack_folders(const std::map<std::string, std::string>& members) {
    // The suffix "/manifest.json" has 14 characters, and its slash must be the first in the name,
    // so "a/b/manifest.json" is passed over. Cutting only 13 keeps the slash: "ab/manifest.json"
    // gives "ab/", and callers can append a file name directly, for the top folder "" too.
    std::vector<std::string> folders;
    for (const auto& [name, bytes] : members) {
        if (name == "manifest.json")
            folders.push_back("");
        else if (name.size() > 14 && name.substr(name.size() - 14) == "/manifest.json" &&
                 name.find('/') == name.size() - 14)
            folders.push_back(name.substr(0, name.size() - 13));
    }
    return folders;
}

TEST(PackArchive, EveryPackIsASoundArchiveWithAValidManifest) {
    const fs::path sources = MODSHELF_PACK_SOURCES;
    // Declared outside the loop and shared by header and module uuids, so an id may occur only
    // once across all the archives.
    std::set<std::string> uuids;
    for (const char* pack : {"odntoos", "moufledoe", "vrewsac", "furn"}) {
        SCOPED_TRACE(pack);
        auto members = unzip(read(fs::path(MODSHELF_STREAMING_DIR) / (std::string(pack) + ".mcpack")));
        const auto folders = pack_folders(members);
        ASSERT_FALSE(folders.empty()) << "no manifest.json at the top or one folder down";
        // Header uuid and version of each pack in the archive, to resolve dependencies between them.
        std::map<std::string, json> headers;
        for (const auto& folder : folders) {
            SCOPED_TRACE(folder);
            json m = json::parse(members[folder + "manifest.json"]);
            EXPECT_EQ(m["format_version"], 2);
            // A missing header is inserted as null by operator[] on the non-const manifest, and
            // the assertion then reports it.
            const json& h = m["header"];
            ASSERT_TRUE(h.is_object());
            EXPECT_TRUE(h["name"].is_string() && !h["name"].get<std::string>().empty());
            EXPECT_TRUE(h["description"].is_string() && !h["description"].get<std::string>().empty());
            ASSERT_TRUE(h["uuid"].is_string());
            EXPECT_TRUE(std::regex_match(h["uuid"].get<std::string>(), uuid_form));
            EXPECT_TRUE(uuids.insert(h["uuid"]).second) << "header uuid used twice";
            EXPECT_TRUE(is_version(h["version"]));
            EXPECT_TRUE(is_version(h["min_engine_version"]));
            headers[h["uuid"]] = h["version"];
            ASSERT_TRUE(m["modules"].is_array() && !m["modules"].empty());
            for (const auto& mod : m["modules"]) {
                EXPECT_TRUE(mod["type"] == "resources" || mod["type"] == "data" || mod["type"] == "script")
                    << mod["type"];
                ASSERT_TRUE(mod["uuid"].is_string());
                EXPECT_TRUE(std::regex_match(mod["uuid"].get<std::string>(), uuid_form));
                EXPECT_TRUE(uuids.insert(mod["uuid"]).second) << "module uuid used twice";
                EXPECT_TRUE(is_version(mod["version"]));
                if (mod["type"] == "script") {
                    ASSERT_TRUE(mod["entry"].is_string());
                    EXPECT_TRUE(members.count(folder + mod["entry"].get<std::string>())) << mod["entry"];
                }
            }
            // A pack named by its texts carries the texts in every language it lists.
            if (h["name"] == "pack.name") {
                ASSERT_TRUE(members.count(folder + "texts/languages.json"));
                for (const auto& code : json::parse(members[folder + "texts/languages.json"])) {
                    const std::string lang = members[folder + "texts/" + code.get<std::string>() + ".lang"];
                    EXPECT_NE(lang.find("pack.name="), std::string::npos) << code;
                    EXPECT_NE(lang.find("pack.description="), std::string::npos) << code;
                }
            }
            ASSERT_TRUE(members.count(folder + "pack_icon.png"));
            EXPECT_EQ(members[folder + "pack_icon.png"].substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        }
        // Packs of one archive depend on each other by header uuid and version.
        for (const auto& folder : folders) {
            json m = json::parse(members[folder + "manifest.json"]);
            for (const auto& d : m.value("dependencies", json::array())) {
                // An entry without a uuid does not point to another pack by header, so there is
                // nothing to resolve.
                if (!d.contains("uuid")) continue;
                SCOPED_TRACE(folder + " depends on " + d["uuid"].get<std::string>());
                ASSERT_TRUE(headers.count(d["uuid"]));
                EXPECT_EQ(d["version"], headers[d["uuid"]]);
            }
        }
        // Real content besides the manifests and the icons, and every source file shipped unchanged.
        EXPECT_GT(members.size(), 2 * folders.size());
        for (const auto& e : fs::recursive_directory_iterator(sources / pack)) {
            if (!e.is_regular_file()) continue;
            // generic_string writes forward slashes on every platform, as the member names do.
            std::string name = fs::relative(e.path(), sources / pack).generic_string();
            ASSERT_TRUE(members.count(name)) << name;
            EXPECT_EQ(members[name], read(e.path())) << name;
        }
        for (const auto& [name, bytes] : members) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
                EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
            }
        }
    }
}

TEST(PackArchive, TheReaderRejectsADamagedArchive) {
    std::string zip = read(fs::path(MODSHELF_STREAMING_DIR) / "furn.mcpack");
    // The intact archive must pass first, or the throw below would not be due to the flipped byte.
    ASSERT_NO_THROW(unzip(zip));
    // One flipped byte in the middle of the first member's data.
    std::size_t data = 30 + u16(zip, 26) + u16(zip, 28);
    // Assumes that the first member's local header is at offset 0, where offset 18 holds its
    // packed size. Whether the change breaks the deflate stream or only the CRC, unzip throws a
    // runtime_error.
    zip[data + u32(zip, 18) / 2] ^= 0x55;
    EXPECT_THROW(unzip(zip), std::runtime_error);
}

}  // namespace
