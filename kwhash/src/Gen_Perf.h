#ifndef KWHASH_GEN_PERF_H
#define KWHASH_GEN_PERF_H

#include "Key_List.h"

// Carries one run from the parsed options to the generated code.
class Gen_Perf
{
public:
  Gen_Perf ();
  ~Gen_Perf ();

  // 0 on success, 1 on failure: the exit status.
  int run ();

private:
  int open ();

  Key_List key_list;
};

#endif
