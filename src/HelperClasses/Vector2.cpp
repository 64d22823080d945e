/*
 * Holds the vector members that are not inline, and instantiates them for the types in use.
 * Lengths come from the cached square, so code that writes x or y must call updateMagnitude before
 * asking for one.
 */
#include "HelperClasses/Vector2.h"

#include <cmath>

template <typename T>
T Vector2<T>::getX() const
{
    return x;
}

template <typename T>
T Vector2<T>::getY() const
{
    return y;
}

template <typename T>
void Vector2<T>::setX(T _x)
{
    x = _x;
}

template <typename T>
void Vector2<T>::setY(T _y)
{
    y = _y;
}

template <typename T>
float Vector2<T>::getMagnitude() const
{
    return std::sqrt(mMagnitude);
}

template <typename T>
float Vector2<T>::getSqrMagnitude() const
{
    return mMagnitude;
}

// Works from the coordinates, not the cache, and subtracts as double so that distant int values
// cannot overflow.
template <typename T>
float Vector2<T>::distanceTo(Vector2 other) const
{
    const double dx = static_cast<double>(x) - static_cast<double>(other.x);
    const double dy = static_cast<double>(y) - static_cast<double>(other.y);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// (3, 4) has length 5 and becomes (0.6, 0.8); with int components the cast cuts both to 0.
template <typename T>
void Vector2<T>::normalize()
{
    updateMagnitude();
    // Both divisions use the same length: the cache is refreshed only afterwards.
    x = static_cast<T>(x / static_cast<double>(getMagnitude()));
    y = static_cast<T>(y / static_cast<double>(getMagnitude()));
    updateMagnitude();
}

template <typename T>
Vector2<T> operator+(const Vector2<T>& v1, const Vector2<T>& v2)
{
    return Vector2<T>(v1.x + v2.x, v1.y + v2.y);
}

template <typename T>
Vector2<T> operator-(const Vector2<T>& v1, const Vector2<T>& v2)
{
    return Vector2<T>(v1.x - v2.x, v1.y - v2.y);
}

template <typename T>
Vector2<T> operator*(const T& c, const Vector2<T>& v2)
{
    return Vector2<T>(v2.x * c, c * v2.y);
}

// The header declares these extern, so another element type, or an operator on Vector2<int>, needs
// its own line here to link.
template class Vector2<double>;
template class Vector2<int>;
template Vector2<double> operator+(const Vector2<double>&, const Vector2<double>&);
template Vector2<double> operator-(const Vector2<double>&, const Vector2<double>&);
template Vector2<double> operator*(const double&, const Vector2<double>&);
