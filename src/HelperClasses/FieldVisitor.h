// The fields of a thing of the world, one by one, for whatever needs every one of them: comparing two worlds,
// hashing one for a demo's checks, writing one as text and reading it back. Each class lists its own fields once,
// in a fixed order (VisitFields); a visitor that reads sets them, one that looks leaves them as they are. A field
// with no name follows the one before it (the second coordinate of a position, the cells of a row).
#pragma once

#include "HelperClasses/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct Mix_Chunk;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual bool reading() const = 0; // the visitor sets the fields it is given
    // A line of its own begins here, under that word (the text's layout; the other visitors take no notice).
    virtual void Begin(const char* section) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, double& value) = 0; // exactly, every bit (NaN too)
    virtual void Field(const char* name, std::uint32_t& value) = 0;
    virtual void Field(const char* name, Mix_Chunk*& sound) = 0; // by its slot of the world's sound table
    virtual void Word(const char* name, std::string& word) = 0;  // one word, no white space in it
    // How many entries a list holds: told by the visitors that look, found by those that read (at most most); the
    // caller then sizes the list and visits each entry.
    virtual void Count(const char* name, std::size_t& count, std::size_t most) = 0;
    // A value read that the thing cannot hold: the reading fails, naming the field (a visitor that looks never
    // meets one).
    virtual void Refuse(const char* name, const std::string& why) = 0;

    // x, then y, and the vector's cached length made true again.
    void Field(const char* name, Vector2<double>& value);
    void Field(const char* name, Vector2<int>& value);
    // A whole number that must lie from least to most, such as an index the thing reads by.
    void Field(const char* name, int& value, int least, int most);
    // An enumerator, carried as its number, which must lie from least to most.
    template <typename Enum>
    void Enumerator(const char* name, Enum& value, int least, int most)
    {
        int number = static_cast<int>(value);
        Field(name, number, least, most);
        if (reading()) value = static_cast<Enum>(number);
    }
};
