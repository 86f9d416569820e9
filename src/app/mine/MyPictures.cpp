/*
 * Keeps the in-memory index of the player's pictures, its JSON file and the published book in
 * step. load() fills the index from disk, clears strays and publishes. addEncoded() and remove()
 * change a copy, save it, and only then put it in place and publish again, so a failed save leaves
 * memory and the content lookup as they were. The index has no lock, so everything that reads or
 * changes it belongs on one thread.
 */
#include "app/mine/MyPictures.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/painting/PaintingFiles.h"
#include "app/scenes/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"

using engine::Value;

namespace MyPictures {
namespace {

constexpr const char* folder = "mine/";
constexpr const char* indexName = "mine/pictures.json";

struct Entry {
    long long number = 0;
    fill::RegionSettings regions;
};

struct Index {
    // The number the next picture gets. It only grows, so a deleted picture's number is not given
    // out again: with next at 4, adding makes picture 4, and deleting that one leaves next at 5.
    long long next = 1;
    std::vector<Entry> entries;
};

Index& current() {
    static Index index;
    return index;
}

std::string writable() {
    return engine::FileUtils::instance().getWritablePath();
}

std::string picName(long long number) {
    return "mine_" + std::to_string(number);
}

std::string lineArtPath(long long number) {
    return writable() + folder + picName(number) + ".png";
}

// Builds the content row, with its numbers as text: entry 3 becomes ID "1003" and pic "mine_3".
// regionSettingsOf() reads the last two fields back, so their names must match there.
Value rowOf(const Entry& e) {
    return Value{{"ID", std::to_string(FIRST_PIC_ID + e.number)},
                 {"pic", picName(e.number)},
                 {"book", std::to_string(MY_BOOK_ID)},
                 {"path", folder},
                 {"rank", "10"},
                 {"analysisVersion", std::to_string(e.regions.version)},
                 {"largestGap", std::to_string(e.regions.largestGap)}};
}

// Builds every row anew from the index, so it has to run after each change of current().
void publish() {
    GameData::RowIndex rows;
    for (const auto& e : current().entries) rows[FIRST_PIC_ID + e.number] = rowOf(e);
    GameData::setBook(Value{{"ID", std::to_string(MY_BOOK_ID)},
                            {"book", "我的图画"},
                            {"frame", "greenbg"},
                            {"tag", "greentag"},
                            {"path", "bookname/mine"}},
                      std::move(rows));
}

bool save(const Index& index) {
    Value entries = Value::array();
    for (const auto& e : index.entries)
        entries.push_back({{"n", e.number},
                           {"analysisVersion", e.regions.version},
                           {"largestGap", e.regions.largestGap}});
    const Value text{{"next", index.next}, {"pictures", entries}};
    auto& files = engine::FileUtils::instance();
    std::error_code error;
    std::filesystem::create_directories(writable() + folder, error);
    return files.writeFileAtomically(writable() + indexName, text.dump());
}

Index read() {
    Index index;
    const auto text = engine::FileUtils::instance().getContents(writable() + indexName);
    if (!text) return index;
    const Value parsed = Value::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        engine::log("MyPictures: " + std::string(indexName) + " cannot be read, it is set aside");
        return index;
    }
    // Numbers start at 1, because numberOf() uses 0 for a file that is not one of these.
    index.next = std::max<long long>(1, engine::toInteger(parsed.value("next", Value())));
    for (const Value& v : parsed.value("pictures", Value::array())) {
        if (!v.is_object()) continue;
        Entry e;
        e.number = engine::toInteger(v.value("n", Value()));
        e.regions.version = int(engine::toInteger(v.value("analysisVersion", Value())));
        e.regions.largestGap = int(engine::toInteger(v.value("largestGap", Value())));
        // An entry must lie below next, or addEncoded() would later give its number out a second
        // time: with next at 5, an entry 5 is dropped and an entry 4 stays.
        if (e.number <= 0 || e.number >= index.next) continue;
        // An entry whose line art is gone is dropped, and its other files then count as strays for
        // removeLeftovers().
        if (!std::filesystem::exists(lineArtPath(e.number))) continue;
        index.entries.push_back(e);
    }
    return index;
}

bool isRecorded(const Index& index, long long number) {
    for (const auto& e : index.entries)
        if (e.number == number) return true;
    return false;
}

void removeFilesOf(long long number) {
    auto& files = engine::FileUtils::instance();
    const std::string name = picName(number);
    for (const std::string& path :
         {lineArtPath(number), PaintingFiles::fillLog(name), PaintingFiles::artwork(name)}) {
        // Called before the existence check, so the thumbnails go even when the file itself is
        // already gone.
        PaintingFiles::removeThumbnailsOf(path);
        std::error_code error;
        if (std::filesystem::exists(path, error)) files.removeFile(path);
    }
}

// The number of a file of the player's pictures ("mine_<n>.png", "mine_<n>_file.txt",
// "mine_<n>_new.png"), or 0.
long long numberOf(const std::string& fileName) {
    if (fileName.rfind("mine_", 0) != 0) return 0;
    const std::string rest = fileName.substr(5);
    // For "mine_12_file.txt" rest is "12_file.txt", digits is 2 and the tail is "_file.txt", which
    // gives 12. A name with no digit after the prefix, or with nothing after the digits, gives 0.
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos) return 0;
    const std::string tail = rest.substr(digits);
    if (tail != ".png" && tail != "_file.txt" && tail != "_new.png") return 0;
    return std::atoll(rest.substr(0, digits).c_str());
}

// What an import killed before recording, or a deletion killed after it, left behind.
void removeLeftovers(const Index& index) {
    // Numbers are gathered first and files removed afterwards, so no directory changes while it is
    // being walked. One picture can turn up through several files; the duplicates are dropped, as
    // removeFilesOf() takes all files of a number at once.
    std::vector<long long> stray;
    for (const std::string& dir : {writable(), writable() + folder}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            const long long n = numberOf(entry.path().filename().string());
            if (n > 0 && !isRecorded(index, n)) stray.push_back(n);
        }
    }
    std::sort(stray.begin(), stray.end());
    stray.erase(std::unique(stray.begin(), stray.end()), stray.end());
    for (long long n : stray) removeFilesOf(n);
}

}  // namespace

void load() {
    current() = read();
    engine::FileUtils::instance().removeStaleTemporaries(writable() + folder);
    // Needs the index read above: files whose number it does not hold are removed here.
    removeLeftovers(current());
    publish();
}

bool isFull() {
    return current().entries.size() >= std::size_t(MAX_MY_PICTURES);
}

bool isMine(long long picId) {
    return isRecorded(current(), picId - FIRST_PIC_ID);
}

fill::RegionSettings regionSettingsOf(const Value& row) {
    fill::RegionSettings settings;
    if (!row.is_object() || !row.contains("analysisVersion")) return settings;
    settings.version = int(engine::toInteger(row.value("analysisVersion", Value())));
    settings.largestGap = int(engine::toInteger(row.value("largestGap", Value())));
    return settings;
}

bool encodeLineArt(const importing::GreyImage& lineArt, std::string& png, std::string& why) {
    const std::vector<std::uint8_t> rgba = importing::rgbaOf(lineArt);
    std::string error;
    if (engine::encodePng(rgba.data(), lineArt.width, lineArt.height,
                          std::size_t(lineArt.width) * 4, png, error))
        return true;
    why = "图画无法保存 (" + error + ")";
    return false;
}

std::optional<long long> add(const importing::GreyImage& lineArt, std::string& why) {
    std::string png;
    // When full, addEncoded() refuses before it looks at png, so the slow encoding is skipped and
    // the message is set in one place.
    if (isFull()) return addEncoded(png, why);
    if (!encodeLineArt(lineArt, png, why)) return std::nullopt;
    return addEncoded(png, why);
}

std::optional<long long> addEncoded(const std::string& png, std::string& why) {
    if (isFull()) {
        why = "我的图画已满\n\n请先删除一张图画";
        return std::nullopt;
    }
    // Until the save succeeds, current() keeps its old entries and its old next, so the number of
    // a failed attempt is used again by the following one.
    Index next = current();
    const Entry entry{next.next, fill::importedPictureRegions};
    ++next.next;
    next.entries.push_back(entry);
    std::error_code made;
    std::filesystem::create_directories(writable() + folder, made);
    auto& files = engine::FileUtils::instance();
    // The line art first, then the record: a picture is never recorded without its file.
    if (!files.writeFileAtomically(lineArtPath(entry.number), png) || !save(next)) {
        // After a failed save the line art is already on disk and would stay there as a stray
        // until the next load().
        files.removeFile(lineArtPath(entry.number));
        why = "存储空间不足，图画没有保存";
        engine::log("MyPictures: cannot store " + picName(entry.number));
        return std::nullopt;
    }
    current() = std::move(next);
    publish();
    return FIRST_PIC_ID + entry.number;
}

bool remove(long long picId) {
    const long long number = picId - FIRST_PIC_ID;
    // isMine() looks the number up in the index, so an id below FIRST_PIC_ID or one already
    // deleted ends here.
    if (!isMine(picId)) return false;
    Index next = current();
    std::erase_if(next.entries, [number](const Entry& e) { return e.number == number; });
    if (!save(next)) {
        engine::log("MyPictures: cannot record the deletion of " + picName(number));
        return false;
    }
    current() = std::move(next);
    removeFilesOf(number);
    publish();
    return true;
}

}  // namespace MyPictures
