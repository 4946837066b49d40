#include "Key_List.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include <ace/Log_Msg.h>
#include <ace/OS_NS_stdio.h>
#include <string>

#include "Hash_Table.h"
#include "Options.h"
#include "Vectors.h"

const char *const Key_List::default_array_type = "char *";
const char *const Key_List::default_return_type = "char *";
int Key_List::field_width;
int Key_List::determined_[Vectors::ALPHA_SIZE];

namespace
{
// A growing text buffer of new[] storage.
class Text_Buffer
{
public:
  explicit Text_Buffer (size_t initial)
    : data_ (new (std::nothrow) char[initial]), capacity_ (initial), length_ (0) {}
  ~Text_Buffer () { delete [] data_; }

  Text_Buffer (const Text_Buffer &) = delete;
  Text_Buffer &operator= (const Text_Buffer &) = delete;

  // False when the memory is exhausted.
  bool append (char c)
  {
    if (data_ == nullptr)
      return false;
    if (length_ + 1 >= capacity_)   // keep room for the final NUL
      {
        if (capacity_ > SIZE_MAX / 2)
          return false;
        char *bigger = new (std::nothrow) char[capacity_ * 2];
        if (bigger == nullptr)
          return false;
        std::memcpy (bigger, data_, length_);
        delete [] data_;
        data_ = bigger;
        capacity_ *= 2;
      }
    data_[length_++] = c;
    return true;
  }

  bool valid () const { return data_ != nullptr; }
  size_t length () const { return length_; }
  const char *data () const { return data_; }
  void truncate (size_t length) { length_ = length; }

  // Hands the NUL-terminated text over to the caller.
  char *release ()
  {
    data_[length_] = '\0';
    char *text = data_;
    data_ = nullptr;
    return text;
  }

private:
  char *data_;
  size_t capacity_;
  size_t length_;
};

char *
new_string (const char *text, size_t length)
{
  char *copy = new (std::nothrow) char[length + 1];
  if (copy == nullptr)
    {
      errno = ENOMEM;
      return nullptr;
    }
  std::memcpy (copy, text, length);
  copy[length] = '\0';
  return copy;
}

enum Line_Result { LINE_READ, END_OF_INPUT, NO_MEMORY };

// Reads the next line of standard input without its newline into a new[]
// buffer, taking nothing from the stream beyond that newline, so that the
// text after the keyword section stays unread.  Iterative, so that a line of
// any length is read without exhausting the stack.
Line_Result
read_line (char *&line, size_t &length)
{
  Text_Buffer buffer (128);
  if (!buffer.valid ())
    return NO_MEMORY;
  int c = std::getchar ();
  if (c == EOF)
    return END_OF_INPUT;
  for (; c != EOF && c != '\n'; c = std::getchar ())
    if (buffer.length () >= INT_MAX - 1 || !buffer.append (static_cast<char> (c)))
      return NO_MEMORY;
  length = buffer.length ();
  line = buffer.release ();
  return LINE_READ;
}

// The record for one line, keyword ended by the first delimiter; null with
// the error number set when the memory is exhausted.
List_Node *
make_node (char *line, const char *delimiters)
{
  try
    {
      return new List_Node (line, static_cast<int> (std::strcspn (line, delimiters)));
    }
  catch (const std::bad_alloc &)
    {
      delete [] line;
      errno = ENOMEM;
      return nullptr;
    }
}
}

Key_List::Key_List ()
  : head (nullptr),
    total_duplicates (0),
    array_type (default_array_type),
    return_type (default_return_type),
    struct_tag ("char *"),
    include_src (nullptr),
    max_key_len (INT_MIN),
    min_key_len (INT_MAX),
    min_hash_value (0),
    max_hash_value (0),
    occurrence_sort (0),
    hash_sort (0),
    alpha_sort (0),
    has_trailing_code (0),
    list_length (0),
    total_keywords (1)
{
}

Key_List::~Key_List ()
{
  if (option[DEBUGGING])
    dump ();

  while (head != nullptr)
    {
      for (List_Node *ptr = head->link; ptr != nullptr; )
        {
          List_Node *following = ptr->link;
          delete ptr;
          ptr = following;
        }
      List_Node *following = head->next;
      delete head;
      head = following;
    }
}

char *
Key_List::special_input (char terminator)
{
  Text_Buffer buffer (80);
  for (;;)
    {
      int c = std::getchar ();
      if (c == EOF)
        return nullptr;
      if (c == '%')
        {
          int after = std::getchar ();
          if (after == EOF)
            return nullptr;
          if (after == terminator)
            break;
          if (!buffer.append ('%') || !buffer.append (static_cast<char> (after)))
            {
              errno = ENOMEM;
              return nullptr;
            }
        }
      else if (!buffer.append (static_cast<char> (c)))
        {
          errno = ENOMEM;
          return nullptr;
        }
    }

  // The rest of the terminator's line belongs to no section.
  for (int c = std::getchar (); c != EOF && c != '\n'; c = std::getchar ())
    ;

  // Drop the newline in front of the terminator; a declaration written as
  // a statement loses its ';' too.
  size_t length = buffer.length ();
  if (terminator == '%' && length >= 2 && buffer.data ()[length - 2] == ';')
    buffer.truncate (length - 2);
  else if (length > 0)
    buffer.truncate (length - 1);
  return buffer.release ();
}

char *
Key_List::save_include_src ()
{
  int c = std::getchar ();
  if (c != '%')
    {
      if (c != EOF)
        std::ungetc (c, stdin);
      return new_string ("", 0);
    }
  c = std::getchar ();
  if (c == '{')
    return special_input ('}');
  // A lone "%" at the end is an unfinished block, not a bad character.
  if (c != EOF)
    ACE_ERROR ((LM_ERROR, "internal error, %c != '{' on line %l in file %N", c));
  return nullptr;
}

int
Key_List::output_types ()
{
  if (!option[TYPE])
    return 0;

  char *declaration = special_input ('%');
  if (declaration == nullptr)
    return -1;
  array_type = declaration;

  // The head of the declaration, e.g. "struct resword ".
  size_t head_length = std::strcspn (declaration, "{\n");

  if (option[POINTER])
    {
      char *type = new (std::nothrow) char[head_length + 2];
      return_type = type;
      if (type == nullptr)
        {
          errno = ENOMEM;
          return -1;
        }
      std::memcpy (type, declaration, head_length);
      std::strcpy (type + head_length, "*");
    }

  bool ends_in_blank = head_length > 0 && declaration[head_length - 1] == ' ';
  char *tag = new (std::nothrow) char[head_length + 2];
  struct_tag = tag;
  if (tag == nullptr)
    {
      errno = ENOMEM;
      return -1;
    }
  std::memcpy (tag, declaration, head_length);
  std::strcpy (tag + head_length, ends_in_blank ? "" : " ");
  return 0;
}

int
Key_List::read_keys ()
{
  include_src = save_include_src ();
  if (include_src == nullptr)
    return -1;
  if (output_types () == -1)
    return -1;

  char *line = nullptr;
  size_t line_length = 0;
  switch (read_line (line, line_length))
    {
    case NO_MEMORY:
      errno = ENOMEM;
      return -1;
    case END_OF_INPUT:
      ACE_ERROR ((LM_ERROR,
                  "No words in input file, did you forget to prepend %%%% or use -t accidentally?\n"));
      return -1;
    case LINE_READ:
      break;
    }

  const char *delimiters = Options::delimiter ();
  head = make_node (line, delimiters);
  if (head == nullptr)
    return -1;

  for (List_Node *last = head;;)
    {
      Line_Result result = read_line (line, line_length);
      if (result == NO_MEMORY)
        {
          errno = ENOMEM;
          return -1;
        }
      if (result == END_OF_INPUT)
        break;
      if (line_length == 2 && std::strcmp (line, "%%") == 0)
        {
          delete [] line;
          has_trailing_code = 1;
          break;
        }
      last->next = make_node (line, delimiters);
      if (last->next == nullptr)
        return -1;
      last = last->next;
      ++total_keywords;
    }

  list_length = total_keywords;

  {
    // At least ten slots per record keep every probe sequence short and
    // guarantee a free slot.
    if (total_keywords > INT_MAX / 10)
      {
        errno = ENOMEM;
        return -1;
      }
    Hash_Table found (10u * static_cast<unsigned> (total_keywords));
    if (!found.is_open ())
      return -1;

    List_Node *last_kept = nullptr;
    for (List_Node *temp = head; temp != nullptr; )
      {
        List_Node *following = temp->next;
        List_Node *earlier = found.find (temp, option[NOLENGTH]);
        if (earlier != nullptr)
          {
            // The first record is always kept, so last_kept is set here.
            last_kept->next = following;
            temp->next = nullptr;
            temp->link = earlier->link;
            earlier->link = temp;
            ++total_duplicates;
            --list_length;
            if (!option[DUP] || option[DEBUGGING])
              ACE_ERROR ((LM_ERROR,
                          "Static key link: \"%s\" = \"%s\", with key set \"%s\".\n",
                          temp->key, earlier->key, temp->keysig));
          }
        else
          last_kept = temp;

        if (temp->length > max_key_len)
          max_key_len = temp->length;
        if (temp->length < min_key_len)
          min_key_len = temp->length;
        temp = following;
      }
  }

  if (total_duplicates != 0)
    {
      if (!option[DUP])
        {
          ACE_ERROR ((LM_ERROR,
                      "%d input keysigs have identical hash values,\ntry different key positions or use option -D.\n",
                      total_duplicates));
          return -1;
        }
      if (!option[MUTE])
        ACE_ERROR ((LM_ERROR,
                    "%d input keysigs have identical hash values, examine output carefully...\n",
                    total_duplicates));
    }

  if (option[ALLCHARS])
    Options::keysig_size (static_cast<unsigned> (max_key_len));
  return 0;
}

void
Key_List::dump ()
{
  ACE_DEBUG ((LM_DEBUG,
              "\nDumping key list information:\ntotal non-static linked keywords = %d\ntotal keywords = %d\ntotal duplicates = %d\nmaximum key length = %d\n",
              list_length, total_keywords,
              total_duplicates ? total_duplicates + 1 : 0, max_key_len));

  const int keysig_width = Options::max_keysig_size () > 6 ? Options::max_keysig_size () : 6;
  const int keyword_width = max_key_len > 7 ? max_key_len : 7;

  ACE_DEBUG ((LM_DEBUG,
              "\nList contents are:\n(hash value, key length, slot, %*s, %*s, duplicates):\n",
              keysig_width, "keysig", keyword_width, "keyword"));

  for (List_Node *ptr = head; ptr != nullptr; ptr = ptr->next)
    {
      ACE_DEBUG ((LM_DEBUG, "%11d,%11d,%6d, %*s, %*s", ptr->hash_value,
                  ptr->length, ptr->slot, keysig_width, ptr->keysig,
                  keyword_width, ptr->key));
      for (List_Node *dup = ptr->link; dup != nullptr; dup = dup->link)
        ACE_DEBUG ((LM_DEBUG, " %s", dup->key));
      ACE_DEBUG ((LM_DEBUG, "\n"));
    }
  ACE_DEBUG ((LM_DEBUG, "End dumping list.\n\n"));
}

int
Key_List::keyword_list_length ()
{
  return list_length;
}

int
Key_List::max_key_length ()
{
  return max_key_len;
}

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
