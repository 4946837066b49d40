/*
 * Gives the two static tables of Vectors their storage, zero-filled before main runs.
 */
#include "Vectors.h"

int32_t Vectors::occurrences[Vectors::ALPHA_SIZE];
int32_t Vectors::asso_values[Vectors::ALPHA_SIZE];
