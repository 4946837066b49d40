#include "Key_List.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <ace/Log_Msg.h>

#include "Hash_Table.h"
#include "Options.h"

const char *const Key_List::default_array_type = "char *";
const char *const Key_List::default_return_type = "char *";
int Key_List::field_width;
int Key_List::determined_[Vectors::ALPHA_SIZE];

namespace
{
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

// Whether the input ended by a read error rather than at its end; a
// keyword list cut short by one must not pass for the whole list.
bool
read_failed ()
{
  if (!std::ferror (stdin))
    return false;
  ACE_ERROR ((LM_ERROR, "%p\n", "cannot read the keyword input"));
  return true;
}

enum Line_Result { LINE_READ, END_OF_INPUT, READ_FAILED, NO_MEMORY };

// Reads the next line of standard input without its newline into a new[]
// buffer, taking nothing from the stream beyond that newline, so that the
// text after the keyword section stays unread.  A line of any length is read
// without a deep recursion that could exhaust the stack.
Line_Result
read_line (char *&line, size_t &length)
{
  std::string text;
  int c = std::getchar ();
  if (c == EOF)
    return read_failed () ? READ_FAILED : END_OF_INPUT;
  try
    {
      for (; c != EOF && c != '\n'; c = std::getchar ())
        {
          if (text.size () >= INT_MAX - 1)
            return NO_MEMORY;
          text.push_back (static_cast<char> (c));
        }
    }
  catch (const std::bad_alloc &)
    {
      return NO_MEMORY;
    }
  if (c == EOF && read_failed ())
    return READ_FAILED;
  line = new_string (text.data (), text.size ());
  if (line == nullptr)
    return NO_MEMORY;
  length = text.size ();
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
  std::string text;
  try
    {
      text.reserve (80);
      for (;;)
        {
          int c = std::getchar ();
          if (c == '%')
            {
              c = std::getchar ();
              if (c == terminator)
                break;
              if (c != EOF)
                text.push_back ('%');
            }
          if (c == EOF)
            {
              read_failed ();
              return nullptr;
            }
          text.push_back (static_cast<char> (c));
        }
    }
  catch (const std::bad_alloc &)
    {
      errno = ENOMEM;
      return nullptr;
    }

  // The rest of the terminator's line belongs to no section.
  for (int c = std::getchar (); c != EOF && c != '\n'; c = std::getchar ())
    ;

  // Drop the newline in front of the terminator; a declaration written as
  // a statement loses its ';' too.
  size_t length = text.size ();
  if (terminator == '%' && length >= 2 && text[length - 2] == ';')
    length -= 2;
  else if (length > 0)
    length -= 1;
  return new_string (text.data (), length);
}

char *
Key_List::save_include_src ()
{
  int c = std::getchar ();
  if (c == EOF && read_failed ())
    return nullptr;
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
  if (c == EOF)
    read_failed ();
  else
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
    case READ_FAILED:
      return -1;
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
      if (result == READ_FAILED)
        return -1;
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
