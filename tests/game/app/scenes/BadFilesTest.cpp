// The player's files, each kind with each damage: one larger than the game ever writes, cut
// short, garbage, a pipe, a folder, a link to a file outside the folder, and read-only. The
// game must go on: nothing waits, nothing outside is written or shown, a file that cannot be
// used is set aside (the record falls back to its backup, a log or artwork is a damaged
// painting, a thumbnail or its stamp is made again) and the next save succeeds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "app/StartupFiles.h"
#include "app/painting/ArtworkSaves.h"
#include "app/painting/PaintingFiles.h"
#include "app/scenes/CanvasFixture.h"
#include "app/scenes/UserData.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/render/ImageHeader.h"
#include "engine/state/StateStore.h"
#include "fill/FillLog.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Oversized, Truncated, Garbage, Pipe, Folder, LinkOut, ReadOnly };
// Kept by hand: a new kind of damage is tested only once it is added here, and it needs a case in
// nameOf() and in damage() too.
constexpr Damage allDamages[] = {Damage::Oversized, Damage::Truncated, Damage::Garbage,
                                 Damage::Pipe,      Damage::Folder,    Damage::LinkOut,
                                 Damage::ReadOnly};

const char* nameOf(Damage d) {
    switch (d) {
        case Damage::Oversized:
            return "oversized";
        case Damage::Truncated:
            return "truncated";
        case Damage::Garbage:
            return "garbage";
        case Damage::Pipe:
            return "pipe";
        case Damage::Folder:
            return "folder";
        case Damage::LinkOut:
            return "link out";
        case Damage::ReadOnly:
            return "read-only";
    }
    return "";
}

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes can be read back on
// return. Opening follows a link at the path, which is why damage() removes the old file before it
// makes a link.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes through a scratch file because the image is saved to a path; the file is removed again so
// that it does not stay among the files under test.
std::string pngOf(int side, engine::Color4B colour, const std::string& scratch) {
    EXPECT_TRUE(engine::Image(side, side, colour).savePng(scratch));
    const std::string bytes = bytesOf(scratch);
    fs::remove(scratch);
    return bytes;
}

// While a case runs on a pipe, opens the pipe's other end now and then, so that a reader or
// writer stuck waiting for it gets going again; tells whether it had to.
class PipeWatch {
public:
    // The thread starts in the constructor and uses the path and both flags at once, so m_thread
    // must stay the last member: members are initialised in the order of their declaration.
    explicit PipeWatch(std::string path) : m_path(std::move(path)), m_thread([this] { watch(); }) {}
    ~PipeWatch() {
        // The flag must be set before the join, or the loop would not end. The join then waits for
        // at most the sleeps of the current round.
        m_done = true;
        m_thread.join();
    }
    bool hadToUnblock() const { return m_unblocked; }

private:
    // Polls every 20 ms and leaves the pipe alone for the first five seconds, so a case that does
    // not block finishes without its help.
    void watch() {
        const auto start = std::chrono::steady_clock::now();
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) continue;
            // Opening for reading and writing gives the pipe both ends, which releases a reader or
            // writer stuck in its own open; O_NONBLOCK keeps this thread from getting stuck as
            // well.
            const int fd = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK);
            // The open fails when nothing is left at the path, for example after the pipe was set
            // aside; the loop then goes on until it is told to stop.
            if (fd < 0) continue;
            m_unblocked = true;
            // Both ends stay open for a moment so that the stuck side has time to wake up before
            // the close.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::close(fd);
        }
    }
    std::string m_path;
    std::atomic<bool> m_done{false}, m_unblocked{false};
    std::thread m_thread;
};

const engine::Color4B white{255, 255, 255, 255}, green{30, 200, 40, 255}, red{239, 49, 37, 255},
    blue{20, 40, 220, 255};

// Runs one kind of file through all the damages. A test describes its file in a Kind, and
// walkDamages() does the rest: empty the folder, write good files, damage one, run the game on it
// and check what is left.
class BadFilesTest : public CanvasTest {
protected:
    BadFilesTest() {
        // Leaving the drawing is announced by this event; paintAndLeave() expects exactly one
        // since the last startOver().
        addEvent(this, Event::DRAW_RETURN, [this](const engine::Value&) { ++returns; });
    }
    // The listener holds a pointer to this fixture and must be gone before the fixture is.
    ~BadFilesTest() override { removeEventByTarget(this); }

    // One kind of file: how the game writes it, and what the game does with it.
    struct Kind {
        std::string name;
        // Writes the good files; the path of the one to damage and its good bytes.
        std::function<std::pair<std::string, std::string>()> prepare;
        // The bytes of a file of this kind that is too large to use (beyond its limit).
        std::function<void(const std::string& path)> makeOversized;
        // What a link out points at: a file the game would gladly take if it followed it.
        std::string linkedBytes;
        // The damages whose file is set aside.
        std::set<Damage> setAside;
        // Runs what the game does with the file and checks that it went on soundly.
        std::function<void(Damage)> runAndCheck;
    };

    // Brings the game back to a player without files. The canvas and windows are closed first, so
    // that nothing still open works on the files being removed, and the record in memory is
    // replaced before loading, so that no coins carry over from the case before.
    void startOver() {
        if (canvas) closeCanvas();
        close_win_all();
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename() != "picture") {
                // A read-only leftover gets its owner rights back first. Errors are ignored here,
                // since the removal that follows is what counts.
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
                fs::remove_all(entry.path());
            }
        // Removing a link does not remove what it points at, so the target outside needs its own
        // removal.
        fs::remove_all(outside.file("target"));
        returns = 0;
        USER_DATA = UserData();
        loadPlayerFiles();
    }

    // Replaces or alters the good file at the path. The good bytes are needed for the truncated
    // case alone; the other cases bring their own content or, for read-only, leave the bytes as
    // they are.
    void damage(const Kind& kind, Damage d, const std::string& path, const std::string& good) {
        switch (d) {
            case Damage::Oversized:
                fs::remove(path);
                kind.makeOversized(path);
                break;
            case Damage::Truncated:
                // Half of the 18-byte green fill line is "100,150,3", a line that breaks off
                // inside its third number.
                writeBytes(path, good.substr(0, good.size() / 2));
                break;
            case Damage::Garbage: {
                std::string junk;
                // The unsigned product wraps around, so the junk is the same in each run: 0 gives
                // the byte 0, and 1 gives 324027 after the shift, whose low byte is 187.
                for (unsigned i = 0; i < 300; ++i) junk += char((i * 2654435761u) >> 13);
                writeBytes(path, junk);
                break;
            }
            case Damage::Pipe:
                fs::remove(path);
                // mkfifo fails if something is already at the path, hence the removal before it. A
                // failed assertion leaves this function only, not the test.
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Damage::Folder:
                fs::remove(path);
                // The folder has something inside, so it can neither be deleted by a plain remove
                // nor be replaced by renaming a file over it.
                fs::create_directories(path + "/inside");
                break;
            case Damage::LinkOut:
                fs::remove(path);
                writeBytes(outside.file("target"), kind.linkedBytes);
                fs::create_symlink(outside.file("target"), path);
                break;
            case Damage::ReadOnly:
                // Replaces the whole mode, so no write permission is left. The file can still be
                // replaced by a rename, because that depends on the permissions of the folder.
                fs::permissions(
                    path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                break;
        }
    }

    std::vector<std::string> asideFiles(const std::string& path) const {
        std::vector<std::string> found;
        const std::string prefix = fs::path(path).filename().string() + ".broken-";
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }

    // The order matters: prepare() needs the emptied folder, and the checks on files need the run
    // to be over. The trace names kind and damage, so a failure tells which of the seven rounds it
    // came from.
    void walkDamages(const Kind& kind) {
        for (const Damage d : allDamages) {
            SCOPED_TRACE(kind.name + ", " + nameOf(d));
            startOver();
            const auto [path, good] = kind.prepare();
            damage(kind, d, path, good);
            {
                // The watch is built in place, as its atomics and its running thread allow no
                // copy. The inner block ends it, and with it its thread, before the files are
                // inspected.
                std::optional<PipeWatch> watch;
                if (d == Damage::Pipe) watch.emplace(path);
                kind.runAndCheck(d);
                if (watch) {
                    EXPECT_FALSE(watch->hadToUnblock()) << "it waited on the pipe";
                }
            }
            if (d == Damage::LinkOut) {
                // The bytes must match exactly, so both a write through the link and a truncation
                // would be noticed.
                EXPECT_EQ(bytesOf(outside.file("target")), kind.linkedBytes)
                    << "the file outside is untouched";
            }
            // Exactly one file is expected for a listed damage, so setting the same file aside
            // twice fails too, as does setting aside one the game should have kept or overwritten.
            EXPECT_EQ(asideFiles(path).size(), kind.setAside.count(d) ? 1u : 0u)
                << "set aside when it cannot be used";
            EXPECT_FALSE(showsText(*scene, AlertItem::save_failed.txtStr)) << "no failed save";
        }
        // Closes the last round's canvas and takes away its files.
        startOver();
    }

    // Gives a file the wanted size without writing that many bytes; for the limits tested here the
    // length is what counts. The inner block closes the stream before the file is resized.
    static void makeSparse(const std::string& path, std::uintmax_t bytes) {
        { std::ofstream(path, std::ios::binary); }
        fs::resize_file(path, bytes);
    }

    // Opens the picture, adds a red fill and leaves: the drawing must be saved and left.
    void paintAndLeave() {
        pickColor(red.r, red.g, red.b);
        // The tap goes to the right region, so the left one keeps whatever the opened log put
        // there.
        tapImage(inRight);
        // Waits just past the delay of the log's writing before asking to leave.
        wait(DrawLayer::FILL_LOG_DELAY + 0.05);
        dispatcherEvent(Event::DRAW_QUIT);
        wait(0.05);
        // Waits for the saves under way; the short wait after it lets the game take up their
        // result before the returns are counted.
        ArtworkSaves::waitAll();
        wait(0.05);
        EXPECT_EQ(returns, 1) << "leaving saved the drawing";
        const auto log = fill::parseFillLog(bytesOf(file("_file.txt")));
        // Looks at the entry itself and not through a link, so a link left in place fails even if
        // it points at a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file("_file.txt"))));
        // The test for an empty log comes first because back() on an empty log is undefined.
        EXPECT_TRUE(!log.empty() && log.back().r == red.r && log.back().g == red.g &&
                    log.back().b == red.b)
            << "the log ends with the new fill";
        const auto artwork = engine::Image::load(file("_new.png"));
        EXPECT_TRUE(artwork && artwork->getPixel(inRight.x, inRight.y) == engine::Color4B(red))
            << "the artwork shows it";
    }

    // A source painting of 300 × 300 with its 64-pixel thumbnail and stamp made.
    std::string makeSourceWithThumbnail() {
        const std::string source = dir.file("storage_1.png");
        EXPECT_TRUE(engine::Image(300, 300, red).savePng(source));
        EXPECT_TRUE(thumbnailPixels(source, thumbnailStampOf(source), 64));
        return source;
    }
    // The colour tells where the thumbnail came from: the source is red, while the linked
    // thumbnail is blue. Asking for it also makes it again if the kept one cannot be used, so
    // callers inspect the files on disk afterwards.
    static void expectRedThumbnail(const std::string& source) {
        const auto small = thumbnailPixels(source, thumbnailStampOf(source), 64);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->getWidth(), 64);
        EXPECT_EQ(small->getPixel(10, 10), engine::Color4B(red));
    }

    // A second folder, apart from the player's, that holds the targets of links and scratch
    // images.
    testsupport::ScratchDir outside;
    std::error_code ignored;
    int returns = 0;
};

// A fill at 100,150, which is inLeft, in the same colour as the constant green, so
// imagePixel(inLeft) shows whether the log was used.
constexpr const char* greenFill = "100,150,30,200,40\n";

TEST_F(BadFilesTest, ThePlayerRecord) {
    // Set by prepare() in each round and read by the check, which is why the lambdas capture it by
    // reference.
    long long backupCoins = 0;
    walkDamages(Kind{
        "data.dat",
        [&] {
            USER_DATA.addCoin(100);
            backupCoins = USER_DATA.getCoin();
            // The second save leaves the state with 100 added as the backup and one coin more in
            // the record, so the amount tells which of the two was loaded.
            USER_DATA.addCoin(1);
            const std::string path = dir.file("data.dat");
            return std::pair{path, bytesOf(path)};
        },
        [](const std::string& path) { makeSparse(path, engine::StateStore::maxFileBytes + 1); },
        "another record",
        {Damage::Oversized, Damage::Truncated, Damage::Garbage, Damage::Pipe, Damage::Folder,
         Damage::LinkOut},
        [&](Damage d) {
            // Empties the record in memory, so the coins checked next can come from disk alone.
            USER_DATA = UserData();
            loadPlayerFiles();
            EXPECT_EQ(USER_DATA.getCoin(), backupCoins + (d == Damage::ReadOnly ? 1 : 0))
                << "the record, or its backup";
            // Saving must work after the recovery: five coins on top of the backup, or 1 + 5 = 6
            // above it where the read-only record was still good.
            EXPECT_TRUE(USER_DATA.addCoin(5));
            USER_DATA = UserData();
            loadPlayerFiles();
            EXPECT_EQ(USER_DATA.getCoin(), backupCoins + (d == Damage::ReadOnly ? 6 : 5));
        }});
}

// A cut or garbage log is not among those set aside; it counts as empty and is written over by the
// next save.
TEST_F(BadFilesTest, AFillLog) {
    walkDamages(Kind{"fill log",
                     [&] {
                         writeBytes(file("_file.txt"), greenFill);
                         return std::pair{file("_file.txt"), std::string(greenFill)};
                     },
                     [](const std::string& path) { makeSparse(path, fill::maxFillLogBytes + 1); },
                     greenFill,
                     {Damage::Oversized, Damage::Pipe, Damage::Folder, Damage::LinkOut},
                     [&](Damage d) {
                         openCanvas();
                         // The linked log holds the same green fill, so white in that round shows
                         // that the link was not followed.
                         EXPECT_EQ(imagePixel(inLeft), d == Damage::ReadOnly ? green : white)
                             << "a damaged log is a painting not begun";
                         paintAndLeave();
                     }});
}

// The log stays good here and just the picture made from it is damaged. The linked artwork is
// blue, so taking it would show at once against the log's green.
TEST_F(BadFilesTest, AWorkingArtwork) {
    walkDamages(Kind{
        "artwork",
        [&] {
            writeBytes(file("_file.txt"), greenFill);
            const std::string art = pngOf(artWidth, green, dir.file("scratch.png"));
            writeBytes(file("_new.png"), art);
            return std::pair{file("_new.png"), art};
        },
        [](const std::string& path) { makeSparse(path, engine::maxImageFileBytes + 1); },
        pngOf(artWidth, blue, outside.file("scratch.png")),
        {Damage::Oversized, Damage::Garbage, Damage::Pipe, Damage::Folder, Damage::LinkOut},
        [&](Damage) {
            // Newer than the log, so only its damage can make it be written again.
            std::error_code error;
            fs::last_write_time(file("_new.png"),
                                fs::last_write_time(file("_file.txt")) + std::chrono::seconds(5),
                                error);
            openCanvas();
            EXPECT_EQ(imagePixel(inLeft), green) << "the painting comes from its log";
            paintAndLeave();
        }});
}

// Nothing is set aside for this kind: a finished painting that cannot be read stays where it is
// and just has no thumbnail.
TEST_F(BadFilesTest, AGalleryPainting) {
    walkDamages(
        Kind{"gallery painting",
             [&] {
                 const std::string path = dir.file("storage_1.png");
                 writeBytes(path, pngOf(300, red, dir.file("scratch.png")));
                 return std::pair{path, bytesOf(path)};
             },
             [](const std::string& path) { makeSparse(path, engine::maxImageFileBytes + 1); },
             pngOf(300, blue, outside.file("scratch.png")),
             {},
             [&](Damage d) {
                 const std::string path = dir.file("storage_1.png");
                 const auto size = pngFileSize(path);
                 const auto small = thumbnailPixels(path, thumbnailStampOf(path), 64);
                 if (d == Damage::ReadOnly) {
                     EXPECT_TRUE(size && small);
                 } else {
                     EXPECT_FALSE(small) << "shown as missing";
                     // A PNG carries its size at the very start, so a file cut in half may still
                     // answer it; the size is therefore left unchecked in that round.
                     if (d != Damage::Truncated) {
                         EXPECT_FALSE(size);
                     }
                 }
             }});
}

// The source painting stays good, so each damaged thumbnail can be made again from it. The
// oversized one is red as well, and its width of 512 instead of 64 is what gives it away.
TEST_F(BadFilesTest, AKeptThumbnail) {
    std::string source;
    walkDamages(
        Kind{"thumbnail",
             [&] {
                 source = makeSourceWithThumbnail();
                 const std::string path = PaintingFiles::thumbnail(source, 64);
                 return std::pair{path, bytesOf(path)};
             },
             // Larger than it is ever drawn: a whole 512-pixel image under a matching stamp.
             [&](const std::string& path) { writeBytes(path, pngOf(512, red, dir.file("s.png"))); },
             pngOf(64, blue, outside.file("scratch.png")),
             {Damage::Oversized, Damage::Truncated, Damage::Garbage, Damage::Pipe, Damage::Folder,
              Damage::LinkOut},
             [&](Damage) {
                 expectRedThumbnail(source);
                 const std::string path = PaintingFiles::thumbnail(source, 64);
                 std::string why;
                 // Reads the size from the file itself, which shows that the new thumbnail was
                 // also written to disk and not just returned.
                 const auto kept = engine::readImageFileSize(path, &why);
                 EXPECT_TRUE(kept && kept->width == 64) << "made again and kept: " << why;
             }});
}

// A cut or garbage stamp is not set aside: it just fails to match its source and is overwritten.
// The linked one is a short text that must be neither used nor written to.
TEST_F(BadFilesTest, AThumbnailStamp) {
    std::string source;
    walkDamages(Kind{"thumbnail stamp",
                     [&] {
                         source = makeSourceWithThumbnail();
                         const std::string path =
                             PaintingFiles::thumbnailStamp(PaintingFiles::thumbnail(source, 64));
                         return std::pair{path, bytesOf(path)};
                     },
                     [](const std::string& path) { makeSparse(path, maxThumbnailStampBytes + 1); },
                     "1:2\n",
                     {Damage::Oversized, Damage::Pipe, Damage::Folder, Damage::LinkOut},
                     [&](Damage) {
                         expectRedThumbnail(source);
                         const std::string path =
                             PaintingFiles::thumbnailStamp(PaintingFiles::thumbnail(source, 64));
                         // The link itself must have given way to a regular file; following it
                         // would hide one that was still there.
                         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
                         EXPECT_EQ(bytesOf(path), thumbnailStampOf(source) + "\n")
                             << "written again";
                     }});
}

// The stamp's temporary had a fixed name beside it: a link there was written through.
TEST_F(BadFilesTest, ALinkWhereTheOldStampTemporaryWasIsNeverWrittenThrough) {
    const std::string source = dir.file("storage_1.png");
    ASSERT_TRUE(engine::Image(300, 300, red).savePng(source));
    const std::string stamp = PaintingFiles::thumbnailStamp(PaintingFiles::thumbnail(source, 64));
    writeBytes(outside.file("target"), "outside\n");
    fs::create_symlink(outside.file("target"), stamp + ".part");
    // No thumbnail exists yet at this point, so this call has to write the stamp while the link
    // lies beside it.
    expectRedThumbnail(source);
    EXPECT_EQ(bytesOf(outside.file("target")), "outside\n");
    EXPECT_EQ(bytesOf(stamp), thumbnailStampOf(source) + "\n");
    // The start-up clean-up takes the old temporaries away.
    loadPlayerFiles();
    // Asks about the link itself, so one left behind would be seen even if its target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(stamp + ".part")));
    EXPECT_EQ(bytesOf(outside.file("target")), "outside\n");
}

}  // namespace
