#pragma once
// Our template of the organizer's external service order ("vudoze.fr3"): the
// company on top, the customer (template pool query 1), the activity (query 2)
// and its progress entries (query 3, one line each), and the signature lines.
#include <QString>

// The template's file name, as the organizer runs it.
QString ModeloOrdemExterna();
// Registers the template (once).
void RegistraModeloOrdemExterna();
