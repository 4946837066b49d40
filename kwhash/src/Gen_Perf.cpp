#include "Gen_Perf.h"

// Only the reading of the input exists so far; the search and the output
// replace this driver.
Gen_Perf::Gen_Perf ()
{
}

Gen_Perf::~Gen_Perf ()
{
}

int
Gen_Perf::open ()
{
  return key_list.read_keys ();
}

int
Gen_Perf::run ()
{
  return open () == -1 ? 1 : 0;
}
