#pragma once

#include <QString>

// A print format's own statement (SELECTSQLTEXT in a template) is written by whoever may design
// formats and runs for everyone who prints them. Besides running read-only, it may never read the
// operators and their rights (STDLB), the operation log (LOG) or the database's catalogs, nor call
// the server's own functions (pg_..., functions that run a text as a statement).

// The first name the statement may not use, compared without regard to case and looked for
// everywhere in the text (inside quotes too, so that no way of quoting hides it); empty when the
// statement uses none.
QString RefusedFormatStatementName(const QString &sql);

// The message (and printed value) for a statement refused at name.
QString FormatStatementRefusal(const QString &name);
