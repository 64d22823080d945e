// One link of List. A node owns the object its element points to and every node after it: destroying a node
// deletes its object, then the rest of the chain towards the tail, in list order.
#pragma once

template <typename T>
class Node {
public:
    explicit Node(T& data);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Node* getPrev() const { return mpPrev; }
    Node* getNext() const { return mpNext; }
    T& getData() { return mData; }
    void setData(T& data) { mData = data; } // the design names it; nothing in the game calls it
    void setNext(Node* next) { mpNext = next; }
    void setPrev(Node* prev) { mpPrev = prev; }

private:
    T mData;
    Node* mpNext;
    Node* mpPrev;
};

template <typename T>
Node<T>::Node(T& data) : mData(data), mpNext(nullptr), mpPrev(nullptr)
{
}

template <typename T>
Node<T>::~Node()
{
    delete mData;
    // Walk the chain instead of recursing, so a long list cannot exhaust the stack.
    Node* next = mpNext;
    mpNext = nullptr;
    while (next != nullptr) {
        Node* const after = next->mpNext;
        next->mpNext = nullptr;
        delete next;
        next = after;
    }
}
