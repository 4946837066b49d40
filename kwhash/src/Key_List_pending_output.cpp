// Stand-in for the hash-table output driver, which lands on another branch;
// weak, so that the real definitions win, and removed once they are merged.
#include "Key_List.h"
#include "Options.h"
#include <ace/OS_NS_stdio.h>
// BINARYSEARCH is tested first, so it wins when both search options are set.
__attribute__ ((weak)) int Key_List::output ()
{
  if (option[BINARYSEARCH]) return output_binary_search_function ();
  if (option[LINEARSEARCH]) return output_linear_search_function ();
  return 0;
}
__attribute__ ((weak)) void Key_List::output_min_max ()
{
  // The extremes come from the first and last nodes, so the list must be non-empty and already in
  // ascending hash order.
  List_Node *t = head; min_hash_value = head->hash_value;
  while (t->next) t = t->next;
  max_hash_value = t->hash_value;
  // With 10 keywords hashing from 3 to 14, the range is 12 and WORDLIST_SIZE is 13.
  ACE_OS::printf ("\n#define TOTAL_KEYWORDS %d\n#define MIN_WORD_LENGTH %d\n#define MAX_WORD_LENGTH %d\n#define MIN_HASH_VALUE %d\n#define MAX_HASH_VALUE %d\n#define HASH_VALUE_RANGE %d\n#define DUPLICATES %d\n#define WORDLIST_SIZE %d\n\n",
   total_keywords, min_key_len, max_key_len, min_hash_value, max_hash_value, max_hash_value-min_hash_value+1, total_duplicates?total_duplicates+1:0, total_keywords+min_hash_value);
}
__attribute__ ((weak)) void Key_List::output_keyword_table ()
{
  const char *ind = option[GLOBAL] ? "" : "  ";
  const char *rq = (option[CONSTANT] || !(option[POINTER]&&option[TYPE])) ? "const " : "";
  // The first record alone decides whether every row gets braces.
  const char *l = *head->rest ? "{" : "", *r = *head->rest ? "}," : "";
  ACE_OS::printf ("%sstatic %s%swordlist[] =\n%s%s{\n", ind, rq, struct_tag, ind, ind);
  int i = 0;
  // Slots follow list order, not hash value, so the list must be in its final order here.
  for (List_Node *p = head; p; p = p->next) { p->slot = i++; ACE_OS::printf ("      %s\"%s\", %s%s\n", l, p->key, p->rest, r); }
  ACE_OS::printf ("%s%s};\n\n", ind, ind);
}
