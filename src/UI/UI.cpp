#include "UI/UI.h"

#include "HelperClasses/Languages.h"
#include "HelperClasses/SharpPictures.h"
#include "HelperClasses/Translate.h"
#include "Platform/quickcg.h"

#include <cctype>
#include <iostream>
#include <utility>

// A button whose picture is missing keeps this many transparent words, and the size below, which fits every
// place a button stands on the title, help and pause screens: the player can still click where it belongs.
static constexpr size_t kBlankSpriteWords = 80000;
static constexpr std::uint64_t kDefaultWidth = 200;
static constexpr std::uint64_t kDefaultHeight = 80;

Button::Button(Vector2<double> upperLeft, void (*action)(), std::string filename, std::string label)
    : mFile(filename), mLabel(std::move(label)), mUpperLeft(upperLeft.x, upperLeft.y), mLowerRight(0, 0), Do(action),
      mHover(false), mWidth(kDefaultWidth), mHeight(kDefaultHeight), mLanguageSeen(0)
{
    Load();
}

void Button::Load()
{
    mLanguageSeen = languageChanges();
    mWidth = kDefaultWidth;
    mHeight = kDefaultHeight;
    std::vector<Uint32> picture;
    unsigned long width = 0, height = 0;
    std::string problem;
    if (loadImage(picture, width, height, mFile, problem) == 0) {
        mSprite = std::move(picture);
        mWidth = width;
        mHeight = height;
        std::cout << "Button image loaded" << '\n';
    } else {
        if (!problem.empty()) std::cout << problem << '\n'; // a broken picture is named; a missing one is invisible
        mSprite.assign(kBlankSpriteWords, 0);
    }
    mLowerRight =
        Vector2<double>(mUpperLeft.x + static_cast<double>(mWidth), mUpperLeft.y + static_cast<double>(mHeight));
}

void Button::FollowLanguage()
{
    if (languageChanges() != mLanguageSeen) Load();
}

bool Button::contains(int x, int y) const
{
    return layoutToPicture(mUpperLeft.x) < x && x < layoutToPicture(mLowerRight.x) &&
           layoutToPicture(mUpperLeft.y) < y && y < layoutToPicture(mLowerRight.y);
}

bool Button::OnHover(int hoverx, int hovery)
{
    mHover = contains(hoverx, hovery);
    return mHover;
}

bool Button::OnClick(int clickx, int clicky)
{
    if (!contains(clickx, clicky)) return false;
    // A null action still counts as a hit, so the caller stops looking for another button.
    if (Do != nullptr) Do();
    return true;
}

void Button::Draw() const
{
    drawScreenSprite(mFile, mSprite, static_cast<int>(mWidth), static_cast<int>(mHeight),
                     static_cast<int>(mUpperLeft.x), static_cast<int>(mUpperLeft.y), mHover);
}

double Button::getUpX() const
{
    return mUpperLeft.x;
}

double Button::getUpY() const
{
    return mUpperLeft.y;
}

double Button::getLowX() const
{
    return mLowerRight.x;
}

double Button::getLowY() const
{
    return mLowerRight.y;
}

std::string Button::label() const
{
    // The picture's word is the label in capitals, translated with the drawings' words; in English, or where a
    // language leaves it, the label as written.
    std::string word = mLabel;
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string shown = trc("button", word.c_str());
    return shown == word ? mLabel : shown;
}
