// A 2-D vector for world positions and directions (double) and for grid cells and pixels (int). It caches its
// squared length; setX and setY leave the cache as it was until updateMagnitude() refreshes it.
#pragma once

template <typename T>
class Vector2 {
public:
    T x;
    T y;

    Vector2(T _x, T _y);
    Vector2(const Vector2& copy);
    Vector2& operator=(const Vector2& other) = default;

    T getX() const;
    T getY() const;
    void setX(T _x);
    void setY(T _y);

    void updateMagnitude();
    float getMagnitude() const;    // length, from the cache
    float getSqrMagnitude() const; // squared length, the cache itself
    float distanceTo(Vector2 other) const;
    void normalize(); // a zero vector becomes NaN: callers that can meet one handle it

private:
    float mMagnitude; // squared length as of the last refresh
};

// Construction and the cache's refresh are defined here, where every caller can inline them: the frame builds
// thousands of vectors (each ray, each sprite), and a call apiece was a measurable part of its cost.
template <typename T>
inline Vector2<T>::Vector2(T _x, T _y) : x(_x), y(_y), mMagnitude(0.0f)
{
    updateMagnitude();
}

template <typename T>
inline Vector2<T>::Vector2(const Vector2& copy) : x(copy.x), y(copy.y), mMagnitude(0.0f)
{
    updateMagnitude();
}

template <typename T>
inline void Vector2<T>::updateMagnitude()
{
    // In double whatever T is: whole numbers as large as a save file may hold would overflow int when squared, and
    // a square that fits is the same number either way.
    const double dx = static_cast<double>(x), dy = static_cast<double>(y);
    mMagnitude = static_cast<float>(dx * dx + dy * dy);
}

template <typename T>
Vector2<T> operator+(const Vector2<T>& v1, const Vector2<T>& v2);
template <typename T>
Vector2<T> operator-(const Vector2<T>& v1, const Vector2<T>& v2);
template <typename T>
Vector2<T> operator*(const T& c, const Vector2<T>& v2);

extern template class Vector2<double>;
extern template class Vector2<int>;
extern template Vector2<double> operator+(const Vector2<double>&, const Vector2<double>&);
extern template Vector2<double> operator-(const Vector2<double>&, const Vector2<double>&);
extern template Vector2<double> operator*(const double&, const Vector2<double>&);
