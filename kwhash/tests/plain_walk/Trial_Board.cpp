// The search's trial values evaluated by the plain walk, for a second build
// of the program that the comparison tests hold against the real one: every
// try computes the hash value of each keyword from the head of the list to
// the current keyword and finds it in the marks.  Of the board it keeps only
// the list's head and the current keyword; the walk stores the hash values
// itself.
#include "Trial_Board.h"
#include "Gen_Perf.h"

Trial_Board::Trial_Board()
    : head(nullptr)
    , last_placed(nullptr)
{
}

Trial_Board::~Trial_Board() { }

int Trial_Board::open(List_Node* list, int, int)
{
    head = list;
    return 0;
}

void Trial_Board::lift(char, List_Node* curr)
{
    last_placed = curr;
}

int Trial_Board::collisions(int, int allowance, Bool_Array& marks)
{
    int collisions = 0;
    for (List_Node* ptr = head;; ptr = ptr->next) {
        if (marks.find(static_cast<unsigned long>(Gen_Perf::hash(ptr))) && ++collisions >= allowance)
            return collisions;
        if (ptr == last_placed)
            return collisions;
    }
}

void Trial_Board::land(int) { }
