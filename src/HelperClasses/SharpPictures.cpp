#include "HelperClasses/SharpPictures.h"

#include "Platform/Drawing.h"
#include "Platform/Files.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

static constexpr const char* kListFile = "drawings/drawings.list";
// What the pictures drawn may hold at once: at 3840 x 2160 a scene is 16.6 MB and a full screen 24.9 MB, so the
// title, its buttons and the four pictures it asks for ahead (111 MB) fit, as do the dance frame shown and those
// drawn ahead of it. Any less, and pictures asked for ahead push out one another and are asked for again.
static constexpr size_t kBudgetBytes = 120u << 20;
static constexpr int kMostDrawingThreads = 3;
// What the threads draw at once, in pixels: librsvg takes about twice a picture's memory while it draws (a group's
// opacity, a clip), so at 3840 x 2160 one screen's picture at a time, 55 MB, and at 1920 x 1080 four.
static constexpr size_t kMostPixelsDrawn = 2880u * 2160u;
// Anything this large is mapped of its own, and unmapped as it is freed (a picture's row is 15 KB at most).
static constexpr int kMmapThreshold = 1 << 20;
// Below the main thread, which draws the screens and play at their pace.
static constexpr int kDrawingNiceness = 10;
// Pictures drawn before, kept on the disk: at 3840 x 2160 a drawing takes 40 to 170 ms on three cores and its
// picture 17 to 55 ms to read back (the title, 2.7 MB compressed, the longest), so a screen seen before is soon
// ready, and the title on the game's next start. The files used longest ago go first once the folder holds more.
static constexpr std::uintmax_t kCacheBytes = 64u << 20;
static constexpr const char* kCacheSuffix = ".picture";
// The first line of a cache file, then its width and height; a change of the format or of how drawings are drawn
// takes a new number, so that no picture drawn the old way is shown.
static constexpr const char* kCacheFormat = "quorvane3d picture 1";
// What a drawing's cache name is made of is read whole, no more than this a file.
static constexpr std::size_t kMostDrawingBytes = 4u << 20;
// Compressed quickly: the picture is written once on a drawing thread and read at every start.
static constexpr int kCacheCompression = 1;

namespace {

struct Listed {
    DrawingOrder order; // its size the design's
};

struct Drawn {
    SharpPicturePointer picture; // null: its drawing failed, and is not tried again
    unsigned long lastUse = 0;
};

struct Order {
    std::string key;
    DrawingOrder drawing;
};

// The main thread asks and draws; the drawing threads take orders and give back pictures. Everything below the
// threads themselves is guarded by mutex.
struct SharpState {
    std::mutex mutex;
    std::condition_variable wake; // an order came, or the game ends
    std::condition_variable idle; // an order was drawn
    std::condition_variable room; // a drawing ended, so another may begin
    size_t pixelsDrawn = 0;       // of the pictures being drawn now
    std::string listFolder;       // the game's folder the list was read in
    std::map<std::string, Listed> listed;
    std::deque<Order> queue;
    std::set<std::string> asked; // ordered or being drawn
    std::map<std::string, Drawn> drawn;
    size_t bytes = 0;
    unsigned long uses = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    ~SharpState()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            queue.clear();
        }
        wake.notify_all();
        room.notify_all();
        for (std::thread& thread : threads) thread.join();
    }
};
SharpState gSharp;

// One line of the list: <picture> <drawing> <width> <height> <opaque|keyed> [<class> ...].
bool readListLine(const std::string& line, const std::filesystem::path& folder, std::string& picture, Listed& listed)
{
    std::istringstream words(line);
    std::string drawing, mode;
    if (!(words >> picture >> drawing >> listed.order.width >> listed.order.height >> mode)) return false;
    if (listed.order.width <= 0 || listed.order.height <= 0 || (mode != "opaque" && mode != "keyed")) return false;
    listed.order.file = (folder / drawing).string();
    listed.order.keyed = mode == "keyed";
    for (std::string name; words >> name;) listed.order.classes.push_back(name);
    return true;
}

// The list of the folder the game runs in, read again when that is another (the tests' folders).
void readList()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error || folder.string() == gSharp.listFolder) return;
    gSharp.listFolder = folder.string();
    gSharp.listed.clear();
    std::ifstream in(folder / kListFile);
    if (!in) {
        std::cout << (std::string(kListFile) + ": missing: the screens keep their pictures of 800 x 600\n");
        return;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::string picture;
        Listed listed;
        if (readListLine(line, folder, picture, listed)) gSharp.listed[picture] = listed;
        else std::cout << (std::string(kListFile) + ":" + std::to_string(number) + ": not a picture's line\n");
    }
}

// Let go of the pictures used longest ago that nothing holds, until the budget is kept.
void keepBudget()
{
    while (gSharp.bytes > kBudgetBytes) {
        auto oldest = gSharp.drawn.end();
        for (auto it = gSharp.drawn.begin(); it != gSharp.drawn.end(); ++it)
            if (it->second.picture != nullptr && it->second.picture.use_count() == 1 &&
                (oldest == gSharp.drawn.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == gSharp.drawn.end()) return;
        gSharp.bytes -= oldest->second.picture->pixels.size() * sizeof(Uint32);
        gSharp.drawn.erase(oldest);
    }
}

// 64-bit FNV-1a: a name that changes with any byte, the same on every run.
struct NameHash {
    std::uint64_t value = 14695981039346656037ull;
    void Add(const std::string& bytes)
    {
        for (const char byte : bytes) value = (value ^ static_cast<unsigned char>(byte)) * 1099511627211ull;
        value = (value ^ 0xFF) * 1099511627211ull; // so that "ab" + "c" is not "a" + "bc"
    }
};

// The files a drawing borrows parts from (href="parts/cs.svg#bug-spider"), beside it.
std::set<std::string> borrowedFiles(const std::string& drawing)
{
    std::set<std::string> files;
    static const std::string kMark = "href=\"";
    for (size_t at = drawing.find(kMark); at != std::string::npos; at = drawing.find(kMark, at + 1)) {
        const size_t start = at + kMark.size(), end = drawing.find_first_of("#\"", start);
        if (end != std::string::npos && end > start) files.insert(drawing.substr(start, end - start));
    }
    return files;
}

// Everything the picture is made of: the drawing's bytes and its borrowed parts', and the order.
std::string cacheName(const DrawingOrder& order)
{
    NameHash hash;
    hash.Add(kCacheFormat);
    std::string bytes, failure;
    readFileWhole(order.file, kMostDrawingBytes, bytes, failure);
    hash.Add(bytes);
    const std::filesystem::path folder = std::filesystem::path(order.file).parent_path();
    for (const std::string& borrowed : borrowedFiles(bytes)) {
        std::string part;
        readFileWhole((folder / borrowed).string(), kMostDrawingBytes, part, failure);
        hash.Add(borrowed);
        hash.Add(part);
    }
    for (const std::string& name : order.classes) hash.Add(name);
    for (const int number : {order.width, order.height, order.effectsWidth, order.effectsHeight, order.keyed ? 1 : 0})
        hash.Add(std::to_string(number));
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash.value));
    return name;
}

// The picture of the order from its cache file, or false when there is none; a file there that is not the
// picture (cut short, written by something else) gets one line, and the picture is drawn again over it.
bool readCached(const std::string& file, const DrawingOrder& order, std::vector<Uint32>& pixels)
{
    if (nothingAt(file)) return false;
    const size_t count = static_cast<size_t>(order.width) * order.height;
    std::string bytes, failure;
    if (!readFileWhole(file, compressBound(count * sizeof(Uint32)) + 64, bytes, failure)) {
        std::cout << (failure + ": the picture is drawn again\n");
        return false;
    }
    const std::string header =
        std::string(kCacheFormat) + " " + std::to_string(order.width) + " " + std::to_string(order.height) + "\n";
    std::vector<Uint32> read(count);
    uLongf size = static_cast<uLongf>(count * sizeof(Uint32));
    if (bytes.compare(0, header.size(), header) != 0 ||
        uncompress(reinterpret_cast<Bytef*>(read.data()), &size,
                   reinterpret_cast<const Bytef*>(bytes.data() + header.size()),
                   bytes.size() - header.size()) != Z_OK ||
        size != count * sizeof(Uint32)) {
        std::cout << (file + ": not a picture of the game's: the picture is drawn again\n");
        return false;
    }
    pixels = std::move(read);
    // Its time is the last use, which the cache's bound goes by.
    std::error_code ignored;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ignored);
    return true;
}

// The cache folder's files used longest ago removed until the rest fit its bound; the one just written stays.
void boundCache(const std::filesystem::path& folder, const std::string& kept)
{
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != kCacheSuffix || !entry.is_regular_file(error)) continue;
        const std::uintmax_t bytes = entry.file_size(error);
        if (error) continue;
        total += bytes;
        if (entry.path() != kept) entries.push_back({entry.last_write_time(error), bytes, entry.path()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& entry : entries) {
        if (total <= kCacheBytes) return;
        if (std::filesystem::remove(entry.path, error)) total -= entry.bytes;
    }
}

void writeCached(const std::string& file, const DrawingOrder& order, const std::vector<Uint32>& pixels)
{
    std::string contents =
        std::string(kCacheFormat) + " " + std::to_string(order.width) + " " + std::to_string(order.height) + "\n";
    const size_t header = contents.size();
    uLongf size = compressBound(pixels.size() * sizeof(Uint32));
    contents.resize(header + size);
    if (compress2(reinterpret_cast<Bytef*>(contents.data() + header), &size,
                  reinterpret_cast<const Bytef*>(pixels.data()), pixels.size() * sizeof(Uint32),
                  kCacheCompression) != Z_OK)
        return;
    contents.resize(header + size);
    std::string failure;
    if (!writeFileAtomically(file, contents, failure)) {
        // Said once: a folder that cannot be written costs the time of drawing again, nothing else.
        static std::atomic<bool> said{false};
        if (!said.exchange(true)) std::cout << (failure + ": pictures are drawn again at each start\n");
        return;
    }
    boundCache(std::filesystem::path(file).parent_path(), file);
}

void _drawPictures()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDrawingNiceness);
    std::unique_lock<std::mutex> lock(gSharp.mutex);
    for (;;) {
        gSharp.wake.wait(lock, [] { return gSharp.stopping || !gSharp.queue.empty(); });
        if (gSharp.stopping) return;
        const Order order = gSharp.queue.front();
        gSharp.queue.pop_front();
        const size_t size = static_cast<size_t>(order.drawing.width) * order.drawing.height;
        gSharp.room.wait(lock, [size] {
            return gSharp.stopping || gSharp.pixelsDrawn == 0 || gSharp.pixelsDrawn + size <= kMostPixelsDrawn;
        });
        if (gSharp.stopping) return;
        gSharp.pixelsDrawn += size;
        lock.unlock();
        std::vector<Uint32> pixels = drawingFontsFound() ? drawnPicture(order.drawing) : std::vector<Uint32>();
        lock.lock();
        gSharp.pixelsDrawn -= size;
        gSharp.room.notify_all();
        Drawn& drawn = gSharp.drawn[order.key];
        drawn.lastUse = ++gSharp.uses;
        if (!pixels.empty()) {
            gSharp.bytes += pixels.size() * sizeof(Uint32);
            drawn.picture = std::make_shared<SharpPicture>(
                SharpPicture{order.drawing.width, order.drawing.height, std::move(pixels)});
            keepBudget();
        }
        gSharp.asked.erase(order.key);
        gSharp.idle.notify_all();
    }
}

// The order for the picture at the layout's scale, or false when it has none; with the lock held.
bool orderFor(const std::string& picture, Order& order)
{
    if (layoutScale() == 1.0) return false;
    readList();
    // A picture with words is drawn from its language's drawing, listed under its language's copy.
    const auto found = gSharp.listed.find(pictureFile(picture));
    if (found == gSharp.listed.end()) return false;
    order.drawing = found->second.order;
    // The glows and blurs at the design's size, where they were made to be seen: drawn at 2880 x 2160 the title's
    // took seconds, enlarged from there they cost a tenth of the whole.
    order.drawing.effectsWidth = order.drawing.width;
    order.drawing.effectsHeight = order.drawing.height;
    order.drawing.width = layoutToPicture(order.drawing.width);
    order.drawing.height = layoutToPicture(order.drawing.height);
    order.key = order.drawing.file + " " + picture + " " + std::to_string(order.drawing.width) + "x" +
                std::to_string(order.drawing.height);
    return true;
}

void ask(Order order, bool first)
{
    if (gSharp.drawn.count(order.key) != 0 || !gSharp.asked.insert(order.key).second) return;
    if (first) gSharp.queue.push_front(std::move(order));
    else gSharp.queue.push_back(std::move(order));
    if (gSharp.threads.empty()) {
        // A picture freed goes back to the system at once. Otherwise the allocator raises its threshold for that
        // to the size of the pictures freed and keeps them in each drawing thread's arena: a campaign at 3840 x
        // 2160 grew past 860 MB of memory kept for pictures long let go.
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        const int count = std::clamp(cores - 1, 1, kMostDrawingThreads);
        for (int i = 0; i < count; ++i) gSharp.threads.emplace_back(_drawPictures);
    }
    gSharp.wake.notify_one();
}

} // namespace

void prepareSharpPicture(const std::string& picture)
{
    const std::lock_guard<std::mutex> lock(gSharp.mutex);
    Order order;
    if (orderFor(picture, order)) ask(std::move(order), false);
}

SharpPicturePointer sharpPicture(const std::string& picture)
{
    const std::lock_guard<std::mutex> lock(gSharp.mutex);
    Order order;
    if (!orderFor(picture, order)) return nullptr;
    const auto found = gSharp.drawn.find(order.key);
    if (found == gSharp.drawn.end()) {
        ask(std::move(order), true);
        return nullptr;
    }
    found->second.lastUse = ++gSharp.uses;
    return found->second.picture;
}

bool sharpPending(const std::string& picture)
{
    const std::lock_guard<std::mutex> lock(gSharp.mutex);
    Order order;
    return orderFor(picture, order) && gSharp.drawn.count(order.key) == 0 && gSharp.asked.count(order.key) != 0;
}

void waitForSharpPictures()
{
    std::unique_lock<std::mutex> lock(gSharp.mutex);
    gSharp.idle.wait(lock, [] { return gSharp.asked.empty(); });
}

// The picture's pixels at (left, top), width x rows of them, each from the pixel of the picture it stands for:
// the sharp one, or the design's enlarged.
template <typename Pixel, typename Paint>
static void drawScaled(int left, int top, int width, int rows, int sourceWidth, double sourceStep, const Pixel* source,
                       size_t sourceSize, Paint paint)
{
    const int firstX = std::max(left, 0), endX = std::min(left + width, w);
    const int firstY = std::max(top, 0), endY = std::min(top + rows, h);
    if (firstX >= endX) return;
    std::vector<size_t> columns(static_cast<size_t>(endX - firstX));
    for (int x = firstX; x < endX; ++x)
        columns[x - firstX] = std::min<size_t>(static_cast<size_t>((x - left + 0.5) * sourceStep), sourceWidth - 1);
    Uint32* const pixels = picturePixels();
    for (int y = firstY; y < endY; ++y) {
        const size_t row = static_cast<size_t>((y - top + 0.5) * sourceStep) * sourceWidth;
        Uint32* const target = pixels + static_cast<size_t>(y) * w;
        for (int x = firstX; x < endX; ++x) {
            const size_t at = row + columns[x - firstX];
            if (at < sourceSize) target[x] = paint(source[at], target[x]);
        }
    }
}

bool drawScreenPicture(const std::string& picture, const std::vector<ColorRGB>& design, int width, int rows, int x,
                       int y)
{
    const bool complete = design.size() >= static_cast<size_t>(rows) * width;
    if (layoutScale() == 1.0) {
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < width; ++i)
                pset(x + i, y + j, complete ? design[static_cast<size_t>(j) * width + i] : RGB_Black);
        return true;
    }
    const int left = layoutToPicture(x), top = layoutToPicture(y);
    const int pixelRows = layoutToPicture(y + rows) - top;
    const SharpPicturePointer sharp = sharpPicture(picture);
    if (sharp != nullptr) {
        drawScaled(left, top, sharp->width, std::min(pixelRows, sharp->height), sharp->width, 1.0,
                   sharp->pixels.data(), sharp->pixels.size(), [](Uint32 p, Uint32) { return p & 0xFFFFFF; });
        return true;
    }
    const int pixelWidth = layoutToPicture(x + width) - left;
    if (!complete) {
        const std::vector<ColorRGB> black(1);
        drawScaled(left, top, pixelWidth, pixelRows, 1, 0.0, black.data(), 1, [](ColorRGB, Uint32) { return 0u; });
    } else {
        drawScaled(left, top, pixelWidth, pixelRows, width, 1.0 / layoutScale(), design.data(), design.size(),
                   [](const ColorRGB& p, Uint32) { return RGBtoINT(p); });
    }
    return !sharpPending(picture);
}

// A straight-alpha word over the picture's, halved when dimmed.
static Uint32 over(Uint32 sprite, Uint32 under, bool dimmed)
{
    const Uint32 alpha = sprite >> 24;
    Uint32 out = 0;
    for (const int shift : {16, 8, 0}) {
        Uint32 channel = (sprite >> shift) & 0xFF;
        if (dimmed) channel /= 2;
        const Uint32 below = (under >> shift) & 0xFF;
        out |= ((channel * alpha + below * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

void drawScreenSprite(const std::string& picture, const std::vector<Uint32>& design, int width, int height, int x,
                      int y, bool dimmed)
{
    if (layoutScale() == 1.0) {
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                const size_t at = static_cast<size_t>(j) * width + i;
                if (at >= design.size() || (design[at] >> 24) == 0) continue;
                ColorRGB color = INTtoRGB(design[at]);
                if (dimmed) color = ColorRGB(color.r / 2, color.g / 2, color.b / 2);
                pset(x + i, y + j, color);
            }
        return;
    }
    const int left = layoutToPicture(x), top = layoutToPicture(y);
    const auto paint = [dimmed](Uint32 p, Uint32 under) { return (p >> 24) == 0 ? under : over(p, under, dimmed); };
    const SharpPicturePointer sharp = sharpPicture(picture);
    if (sharp != nullptr) {
        drawScaled(left, top, sharp->width, sharp->height, sharp->width, 1.0, sharp->pixels.data(),
                   sharp->pixels.size(), paint);
        return;
    }
    drawScaled(left, top, layoutToPicture(x + width) - left, layoutToPicture(y + height) - top, width,
               1.0 / layoutScale(), design.data(), design.size(), paint);
}

std::string sharpCacheFile(const DrawingOrder& order)
{
    const std::string folder = playerCacheFolder();
    return folder.empty() ? std::string() : folder + "/" + cacheName(order) + kCacheSuffix;
}

std::vector<Uint32> drawnPicture(const DrawingOrder& order)
{
    const std::string file = sharpCacheFile(order);
    std::vector<Uint32> pixels;
    if (!file.empty() && readCached(file, order, pixels)) return pixels;
    pixels = renderDrawing(order);
    if (!file.empty() && !pixels.empty()) writeCached(file, order, pixels);
    return pixels;
}
