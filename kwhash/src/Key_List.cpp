#include "Key_List.h"
#include "Options.h"
#include "Vectors.h"

#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdio.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
inline unsigned char
code_of (char c)
{
  return static_cast<unsigned char> (c);
}

bool
all_determined (const List_Node *node)
{
  for (const char *p = node->keysig; *p; p++)
    if (!Key_List::determined_[code_of (*p)])
      return false;
  return true;
}
}

// Not stable on purpose: on equal keys the list that supplied the previous
// element wins, and the generated duplicate handling depends on that order.
List_Node *
Key_List::merge (List_Node *list_1, List_Node *list_2)
{
  List_Node *result = nullptr;
  List_Node **tail = &result;

  for (;;)
    {
      if (list_1 == nullptr)
        {
          *tail = list_2;
          return result;
        }
      if (list_2 == nullptr)
        {
          *tail = list_1;
          return result;
        }

      if ((occurrence_sort && list_1->occurrence < list_2->occurrence)
          || (hash_sort && list_1->hash_value > list_2->hash_value)
          || (alpha_sort && strcmp (list_1->key, list_2->key) >= 0))
        {
          // The second head goes first, and the two lists change places.
          *tail = list_2;
          tail = &list_2->next;
          List_Node *rest = list_2->next;
          list_2 = list_1;
          list_1 = rest;
        }
      else
        {
          *tail = list_1;
          tail = &list_1->next;
          list_1 = list_1->next;
        }
    }
}

List_Node *
Key_List::merge_sort (List_Node *list)
{
  if (list == nullptr || list->next == nullptr)
    return list;

  List_Node *middle = list;
  for (List_Node *fast = list->next->next; fast != nullptr;)
    {
      fast = fast->next;
      middle = middle->next;
      if (fast != nullptr)
        fast = fast->next;
    }

  List_Node *second = middle->next;
  middle->next = nullptr;
  List_Node *first = merge_sort (list);
  return merge (first, merge_sort (second));
}

void
Key_List::reorder ()
{
  for (List_Node *ptr = head; ptr; ptr = ptr->next)
    {
      ptr->occurrence = 0;
      for (const char *p = ptr->keysig; *p; p++)
        ptr->occurrence += Vectors::occurrences[code_of (*p)];
    }

  occurrence_sort = 1;
  hash_sort = 0;
  head = merge_sort (head);

  // Pull forward the keywords whose key characters are all fixed already,
  // so the search meets their collisions early.
  for (List_Node *curr = head; curr && curr->next;)
    {
      for (const char *p = curr->keysig; *p; p++)
        determined_[code_of (*p)] = 1;

      List_Node *successor = curr->next;
      if (!all_determined (successor))
        {
          List_Node *prev = successor;
          for (List_Node *run = successor->next; run; run = prev->next)
            if (all_determined (run))
              {
                prev->next = run->next;
                run->next = curr->next;
                curr->next = run;
                curr = run;
              }
            else
              prev = run;
        }
      curr = successor;
    }
}

List_Node *
Key_List::sort ()
{
  hash_sort = 1;
  occurrence_sort = 0;
  return head = merge_sort (head);
}

List_Node *
Key_List::string_sort ()
{
  for (List_Node *ptr = head; ptr;)
    {
      List_Node *following = ptr->next;
      if (ptr->link)
        {
          List_Node *last = ptr;
          for (List_Node *linked = ptr->link; linked; linked = linked->link)
            {
              last->next = linked;
              last = linked;
            }
          last->next = following;
        }
      ptr = following;
    }
  for (List_Node *ptr = head; ptr; ptr = ptr->next)
    ptr->link = nullptr;

  alpha_sort = 1;
  hash_sort = 0;
  occurrence_sort = 0;
  head = merge_sort (head);
  alpha_sort = 0;
  return head;
}

namespace
{
bool
search_pointer_mode ()
{
  return option[POINTER] && option[TYPE];
}

const char *
search_table_qualifier ()
{
  return option[CONSTANT] ? "const " : "";
}

const char *
search_result_qualifier ()
{
  return option[CONSTANT] || !search_pointer_mode () ? "const " : "";
}
}

// Pieces shared by both search outputs, up to the search code itself.  The
// length table and the case-folding functions are left out: the search
// reads neither, and unused static definitions fail a -Wall build.
int
Key_List::search_output_head ()
{
  if (option[SWITCH])
    ACE_ERROR ((LM_ERROR,
                "option -S has no effect with -%c, the search reads the keyword table\n",
                option[BINARYSEARCH] ? 'B' : 'b'));

  ACE_OS::printf ("%s\n", include_src);
  if (!option[SKIPSTRINGH])
    ACE_OS::printf ("#include <string.h>\n");
  if (option[TYPE] && !option[NOTYPE])
    ACE_OS::printf ("%s;\n", array_type);
  output_min_max ();

  // The search returns the address of an entry; outside pointer mode
  // return_type names a string, so the entry type is spelled out.
  std::string result_type = return_type;
  const char *qualifier = search_table_qualifier ();
  if (!search_pointer_mode ())
    {
      result_type = std::string (struct_tag) + "*";
      qualifier = search_result_qualifier ();
    }

  if (option[CPLUSPLUS] && !option[SKIPCLASS])
    ACE_OS::printf ("class %s {\npublic:\n  static %s%s%s (const char *str);\n};\n\n",
                    Options::class_name (), qualifier, result_type.c_str (),
                    Options::function_name ());
  if (option[GLOBAL])
    output_keyword_table ();
  if (option[INLINE])
    ACE_OS::printf ("inline\n");
  ACE_OS::printf ("%s%s\n", qualifier, result_type.c_str ());
  if (option[CPLUSPLUS])
    ACE_OS::printf ("%s::", Options::class_name ());
  if (option[ANSI])
    ACE_OS::printf ("%s (const char *str)\n{\n", Options::function_name ());
  else
    ACE_OS::printf ("%s (str)\n     char *str;\n{\n", Options::function_name ());
  if (!option[GLOBAL])
    output_keyword_table ();
  return 0;
}

void
Key_List::search_output_tail ()
{
  if (has_trailing_code)
    for (int c; (c = getchar ()) != EOF;)
      putchar (c);
  fflush (stdout);
}

int
Key_List::output_binary_search_function ()
{
  search_output_head ();
  ACE_OS::printf ("int first = 0, last = 0, middle;\n");
  ACE_OS::printf ("\nlast = %d;\n", total_keywords - 1);
  ACE_OS::printf ("while (last >= first)\n");
  ACE_OS::printf ("\t{\n");
  ACE_OS::printf ("\t   middle = (last + first) / 2;\n");
  ACE_OS::printf ("\t   if (strcmp (wordlist[middle].opname_, str) == 0)\n      break;\n");
  ACE_OS::printf ("\t   if (strcmp (wordlist[middle].opname_, str) < 0)\n      first = middle + 1;\n");
  ACE_OS::printf ("\t   else last = middle - 1;\n");
  ACE_OS::printf ("\t}\n");
  ACE_OS::printf ("if (last < first)\n  return 0;\n");
  ACE_OS::printf ("else\n  return (&wordlist[middle]);\n}\n");
  search_output_tail ();
  return 0;
}

int
Key_List::output_linear_search_function ()
{
  search_output_head ();
  // C89 has no declaration in a for statement.
  if (option[CPLUSPLUS])
    ACE_OS::printf ("for (int i=0; i<=%d; i++)", total_keywords - 1);
  else
    ACE_OS::printf ("int i;\n\nfor (i=0; i<=%d; i++)", total_keywords - 1);
  ACE_OS::printf ("\t{\n");
  ACE_OS::printf ("\t   if (strcmp (wordlist[i].opname_, str) == 0)\n");
  ACE_OS::printf ("\t        return &wordlist[i];\n");
  ACE_OS::printf ("\t}\n");
  ACE_OS::printf ("return 0;\n}\n");
  search_output_tail ();
  return 0;
}
