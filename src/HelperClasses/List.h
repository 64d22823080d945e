// The owning doubly linked list that holds every object of a level. Elements are pointers to heap objects;
// removing an element or clearing the list destroys the object. Callers walk it by index, from the head in
// insertion order.
//
// Every frame walks the list by index, at(0), at(1), ..., sometimes removing as it goes. Walking from the head
// for each index would make that quadratic in the list's length, so the list remembers the last node it
// reached (the cursor) and walks to an index from whichever is nearest: the head, the tail or the cursor.
// A sequential walk then costs one step per index, and removing the node under the cursor leaves the cursor
// on its successor, which takes its index.
#pragma once

#include "HelperClasses/Node.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

template <typename T>
class List {
public:
    List() = default;
    ~List() { delete mpHead; }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    int size() const { return mCount; }
    // The design names isEmpty, getHead, deleteFromFront, deleteFromEnd, print and printReverse. The game calls
    // getHead alone, to walk a list node by node where it may not move the cursor (a const list); the others
    // stand for the design, and only the tests call some of them.
    bool isEmpty() const { return mCount == 0; }
    Node<T>* getHead() const { return mpHead; }

    void insertAtFront(T data);
    void insertAtEnd(T data);
    bool deleteFromFront();
    bool deleteFromEnd();
    bool deleteAt(int index);
    T& at(int index); // throws std::out_of_range when there is no element at index
    T& operator[](int index) { return at(index); }
    void clear();

    void print() const;        // one line per element, head first
    void printReverse() const; // one line per element, tail first

private:
    Node<T>* walkTo(int index); // the node at index (a negative index gives the head), or null
    void forgetCursor();

    Node<T>* mpHead = nullptr;
    Node<T>* mpTail = nullptr;
    int mCount = 0;
    Node<T>* mpCursor = nullptr; // the node last reached by walkTo, or null
    int mCursorIndex = 0;        // its index
};

template <typename T>
Node<T>* List<T>::walkTo(int index)
{
    if (index >= mCount) return nullptr;
    if (index <= 0) return mpHead;

    // Start from the nearest of head, tail and cursor, and step towards the index.
    Node<T>* node = mpHead;
    int at = 0;
    if (mCount - 1 - index < index - at) {
        node = mpTail;
        at = mCount - 1;
    }
    if (mpCursor != nullptr && std::abs(index - mCursorIndex) < std::abs(index - at)) {
        node = mpCursor;
        at = mCursorIndex;
    }
    for (; at < index; ++at) node = node->getNext();
    for (; at > index; --at) node = node->getPrev();
    mpCursor = node;
    mCursorIndex = index;
    return node;
}

template <typename T>
void List<T>::forgetCursor()
{
    mpCursor = nullptr;
    mCursorIndex = 0;
}

template <typename T>
void List<T>::insertAtFront(T data)
{
    Node<T>* const node = new Node<T>(data);
    if (mpHead != nullptr) {
        node->setNext(mpHead);
        mpHead->setPrev(node);
    } else {
        mpTail = node;
    }
    mpHead = node;
    ++mCount;
    if (mpCursor != nullptr) ++mCursorIndex;
}

template <typename T>
void List<T>::insertAtEnd(T data)
{
    Node<T>* const node = new Node<T>(data);
    if (mpTail != nullptr) {
        node->setPrev(mpTail);
        mpTail->setNext(node);
    } else {
        mpHead = node;
    }
    mpTail = node;
    ++mCount;
}

template <typename T>
bool List<T>::deleteFromFront()
{
    if (mpHead == nullptr) return false;
    Node<T>* const oldHead = mpHead;
    if (mpCursor == oldHead) mpCursor = oldHead->getNext(); // its successor moves up into index 0
    else if (mpCursor != nullptr) --mCursorIndex;
    Node<T>* const second = oldHead->getNext();
    if (second != nullptr) {
        oldHead->setNext(nullptr);
        second->setPrev(nullptr);
    }
    delete oldHead;
    mpHead = second;
    if (second == nullptr) mpTail = nullptr;
    --mCount;
    return true;
}

template <typename T>
bool List<T>::deleteFromEnd()
{
    if (mpTail == nullptr) return false;
    Node<T>* const oldTail = mpTail;
    if (mpCursor == oldTail) forgetCursor(); // nothing takes its index
    Node<T>* const previous = oldTail->getPrev();
    if (previous != nullptr) {
        oldTail->setPrev(nullptr);
        previous->setNext(nullptr);
    }
    delete oldTail;
    mpTail = previous;
    if (previous == nullptr) mpHead = nullptr;
    --mCount;
    return true;
}

template <typename T>
bool List<T>::deleteAt(int index)
{
    Node<T>* const node = walkTo(index);
    if (node == nullptr) return false;
    if (node->getPrev() == nullptr) return deleteFromFront();
    if (node->getNext() == nullptr) return deleteFromEnd();

    Node<T>* const previous = node->getPrev();
    Node<T>* const next = node->getNext();
    mpCursor = next; // walkTo left the cursor on the node; its successor takes its index
    node->setPrev(nullptr);
    node->setNext(nullptr);
    previous->setNext(next);
    next->setPrev(previous);
    delete node;
    --mCount;
    return true;
}

template <typename T>
T& List<T>::at(int index)
{
    Node<T>* const node = walkTo(index);
    if (node == nullptr) throw std::out_of_range("Data does not exist at index " + std::to_string(index));
    return node->getData();
}

template <typename T>
void List<T>::clear()
{
    delete mpHead;
    mpHead = nullptr;
    mpTail = nullptr;
    mCount = 0;
    forgetCursor();
}

template <typename T>
void List<T>::print() const
{
    int index = 0;
    for (Node<T>* node = mpHead; node != nullptr; node = node->getNext())
        std::cout << index++ << ": " << node->getData() << '\n';
}

template <typename T>
void List<T>::printReverse() const
{
    int index = mCount - 1;
    for (Node<T>* node = mpTail; node != nullptr; node = node->getPrev())
        std::cout << index-- << ": " << node->getData() << '\n';
}
