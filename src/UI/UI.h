// The one widget of the front end: a picture at a fixed place on the screen that knows whether the pointer is
// over it, runs its action when it is clicked, and draws itself at half brightness while hovered. Screens build
// their buttons when they open and drop them when they close.
#pragma once

#include "HelperClasses/Vector2.h"
#include "Platform/quickcg.h"

#include <cstdint>
#include <string>
#include <vector>

class Button {
public:
    // A picture that cannot be loaded leaves the button invisible but clickable, at the usual button size. The
    // label is the word its picture shows, which narration says.
    Button(Vector2<double> upperLeft, void (*action)(), std::string filename, std::string label = "");

    // Places are the picture's pixels, and the button is where it is drawn: on a screen drawn sharp, its place of
    // the layout at the picture's scale.
    bool OnHover(int hoverx, int hovery); // remembers the result for Draw
    bool OnClick(int clickx, int clicky); // on a hit, runs the action to its end before returning true
    void Draw() const;                    // into the screen surface, sharp when the screen is; the caller presents
    // Its picture loaded again, in its language's copy, when the player's language changed since it was loaded.
    void FollowLanguage();

    // The design names these four; nothing in the game calls them.
    double getUpX() const;
    double getUpY() const;
    double getLowX() const;
    double getLowY() const;
    std::string label() const; // in the player's language, as its picture writes it

private:
    bool contains(int x, int y) const; // strict on all four edges
    void Load();                       // the picture, or a blank one of the usual size

    std::string mFile;
    std::string mLabel;
    Vector2<double> mUpperLeft;
    Vector2<double> mLowerRight; // one past the picture's bottom-right pixel
    void (*Do)();                // may be null
    std::vector<Uint32> mSprite; // 0xAARRGGBB, mWidth words a row; alpha 0 is transparent
    bool mHover;
    std::uint64_t mWidth;
    std::uint64_t mHeight;
    unsigned long mLanguageSeen; // languageChanges() when the picture was loaded
};
