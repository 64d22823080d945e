/*
 * Builds the compound visits from the single-value ones that each visitor implements.
 */
#include "HelperClasses/FieldVisitor.h"

void FieldVisitor::Field(const char* name, Vector2<double>& value)
{
    Field(name, value.x);
    Field(nullptr, value.y);
    value.updateMagnitude();
}

void FieldVisitor::Field(const char* name, Vector2<int>& value)
{
    Field(name, value.x);
    Field(nullptr, value.y);
    value.updateMagnitude();
}

void FieldVisitor::Field(const char* name, int& value, int least, int most)
{
    // Visited before the check, so that a value just read is the one tested; least and most
    // themselves pass.
    Field(name, value);
    if (value < least || value > most)
        Refuse(name, std::to_string(value) + " is not from " + std::to_string(least) + " to " + std::to_string(most));
}
