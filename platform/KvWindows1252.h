#pragma once
// The program's single-byte code page, Windows-1252, in and out: one byte for each
// character, as the receipt printers and the bank files take it.
#include <QByteArray>
#include <QString>

// The byte of a character in Windows-1252, or -1 when the page has no such character.
int ByteWindows1252(char16_t Caractere);
// The text in Windows-1252; characters outside the code page become "?" (a character
// outside the basic plane is one "?").
QByteArray TextoWindows1252(const QString& Texto);
// Bytes of Windows-1252 as text, one character for each byte; the five codes the page
// leaves undefined keep their value (U+0081 ...).
QString TextoDeWindows1252(const QByteArray& Bytes);
