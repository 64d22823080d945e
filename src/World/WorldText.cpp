// A world as text, for the saves: a line for the state's own fields, a line per row of the grid, the player's line
// and a line per object, each field its name and then its value, every real as a hexadecimal float (the bits of a
// NaN given whole), so that reading gives back a world equal to the one written.
//
//   QUORVANE 3D world
//   format 1
//   state quit 0 frameTime 0x1.1111111111111p-6 held 0 ... tick 1234 sprayHeld 0
//   cells 1 2 0 3 1 2 0 3 ...          the row's cells, each floor, wall, enemy and ceiling
//   player pos 0x1.cp+4 0x1.ep+3 dir ... guns 1 texture 0 ...
//   objects 12
//   object enemy pos 0x1.5p+3 0x1.5p+3 ... kind 4 ...
//   boss -1                            the boss's place in the list, or -1
//   end
#include "World/World.h"

#include "HelperClasses/Assets.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

static const char* const kMagic = "QUORVANE 3D world";
static constexpr int kWorldTextFormat = 1;
static constexpr size_t kLongestToken = 64; // the longest value written is a NaN's bits, 22 characters
static const char* const kNaNPrefix = "nan:";

namespace {

class TextWriter : public FieldVisitor {
public:
    TextWriter(std::ostream& out, const std::vector<Mix_Chunk*>& sounds) : mOut(out), mSounds(sounds) {}

    bool reading() const override { return false; }
    void Begin(const char* section) override { mOut << '\n' << section; }
    void Field(const char* name, int& value) override { Put(name, std::to_string(value)); }
    void Field(const char* name, bool& value) override { Put(name, value ? "1" : "0"); }
    void Field(const char* name, double& value) override
    {
        char text[kLongestToken];
        if (std::isnan(value)) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            std::snprintf(text, sizeof(text), "%s0x%016" PRIx64, kNaNPrefix, bits);
        } else {
            std::snprintf(text, sizeof(text), "%a", value);
        }
        Put(name, text);
    }
    void Field(const char* name, std::uint32_t& value) override { Put(name, std::to_string(value)); }
    void Field(const char* name, Mix_Chunk*& sound) override { Put(name, std::to_string(soundSlot(mSounds, sound))); }
    void Word(const char* name, std::string& word) override { Put(name, word); }
    void Count(const char* name, std::size_t& count, std::size_t) override { Put(name, std::to_string(count)); }
    void Refuse(const char*, const std::string&) override {}

private:
    void Put(const char* name, const std::string& value)
    {
        if (name != nullptr) mOut << ' ' << name;
        mOut << ' ' << value;
    }
    std::ostream& mOut;
    const std::vector<Mix_Chunk*>& mSounds;
};

// Reads the tokens back in the order they were written. The first thing wrong is kept; from then on nothing more
// is read and every field keeps what it holds, so that a broken text costs nothing further.
class TextReader : public FieldVisitor {
public:
    TextReader(std::istream& in, const std::vector<Mix_Chunk*>& sounds) : mIn(in), mSounds(sounds) {}
    const std::string& problem() const { return mProblem; }

    bool reading() const override { return true; }
    void Begin(const char* section) override { Expect(section); }
    void Field(const char* name, int& value) override
    {
        long long number = 0;
        if (Whole(name, number, INT32_MIN, INT32_MAX)) value = static_cast<int>(number);
    }
    void Field(const char* name, bool& value) override
    {
        long long number = 0;
        if (Whole(name, number, 0, 1)) value = number != 0;
    }
    void Field(const char* name, double& value) override
    {
        std::string token;
        if (!Value(name, token)) return;
        if (token.rfind(kNaNPrefix, 0) == 0) {
            const std::string digits = token.substr(std::strlen(kNaNPrefix));
            char* end = nullptr;
            errno = 0;
            const std::uint64_t bits = std::strtoull(digits.c_str(), &end, 16);
            double nan = 0.0;
            std::memcpy(&nan, &bits, sizeof(nan));
            if (digits.empty() || *end != '\0' || errno != 0 || !std::isnan(nan)) return Fail(token + " is no NaN");
            value = nan;
            return;
        }
        char* end = nullptr;
        const double number = std::strtod(token.c_str(), &end);
        if (token.empty() || *end != '\0') return Fail(token + " is not a number");
        value = number;
    }
    void Field(const char* name, std::uint32_t& value) override
    {
        long long number = 0;
        if (Whole(name, number, 0, UINT32_MAX)) value = static_cast<std::uint32_t>(number);
    }
    // Any slot of the game's sound table is taken, even by a world read without the sounds loaded (to be listed,
    // say): it then holds silence.
    void Field(const char* name, Mix_Chunk*& sound) override
    {
        long long slot = 0;
        if (Whole(name, slot, -1, kSoundSlots - 1)) sound = loadedSound(mSounds, static_cast<int>(slot));
    }
    void Word(const char* name, std::string& word) override { Value(name, word); }
    void Count(const char* name, std::size_t& count, std::size_t most) override
    {
        long long number = 0;
        count = Whole(name, number, 0, static_cast<long long>(most)) ? static_cast<size_t>(number) : 0;
    }
    void Refuse(const char* name, const std::string& why) override
    {
        Fail(std::string(name != nullptr ? name : "a value") + ": " + why);
    }

    // The next token, which must be word.
    void Expect(const char* word)
    {
        std::string token;
        if (!mProblem.empty()) return;
        if (!Next(token) || token != word) Fail("expected " + std::string(word));
    }
    bool Next(std::string& token)
    {
        token.clear();
        int c = mIn.get();
        while (c != EOF && std::isspace(c)) {
            if (c == '\n') ++mLine;
            c = mIn.get();
        }
        while (c != EOF && !std::isspace(c)) {
            if (token.size() == kLongestToken) return false;
            token += static_cast<char>(c);
            c = mIn.get();
        }
        if (c == '\n') mIn.unget();
        return !token.empty();
    }
    void Fail(const std::string& what)
    {
        if (mProblem.empty()) mProblem = "line " + std::to_string(mLine) + ": " + what;
    }

private:
    // The value after the field's name, when it has one.
    bool Value(const char* name, std::string& token)
    {
        if (!mProblem.empty()) return false;
        if (name != nullptr) Expect(name);
        if (!mProblem.empty()) return false;
        if (Next(token)) return true;
        Fail("expected a value" + (name != nullptr ? " of " + std::string(name) : std::string()));
        return false;
    }
    bool Whole(const char* name, long long& number, long long least, long long most)
    {
        std::string token;
        if (!Value(name, token)) return false;
        char* end = nullptr;
        errno = 0;
        number = std::strtoll(token.c_str(), &end, 10);
        if (*end != '\0' || errno != 0 || number < least || number > most) {
            Fail(token + " is not a whole number from " + std::to_string(least) + " to " + std::to_string(most));
            return false;
        }
        return true;
    }

    std::istream& mIn;
    const std::vector<Mix_Chunk*>& mSounds;
    std::string mProblem;
    int mLine = 1;
};

} // namespace

void World::Write(std::ostream& out) const
{
    out << kMagic << "\nformat " << kWorldTextFormat;
    TextWriter writer(out, mSounds);
    LookAtState(writer);
    out << "\nend\n";
}

std::string World::Read(std::istream& in)
{
    TextReader reader(in, mSounds);
    for (const char* word : {"QUORVANE", "3D", "world", "format"}) reader.Expect(word);
    int format = 0;
    reader.Field(nullptr, format);
    if (reader.problem().empty() && format != kWorldTextFormat)
        reader.Fail("format " + std::to_string(format) + ", this game reads format " +
                    std::to_string(kWorldTextFormat));
    World read;
    read.setSounds(mSounds);
    if (reader.problem().empty()) read.VisitState(reader);
    reader.Expect("end");
    if (!reader.problem().empty()) return reader.problem();
    const std::string counts = read.CheckCounts();
    if (!counts.empty()) return counts;
    *this = read;
    return "";
}
