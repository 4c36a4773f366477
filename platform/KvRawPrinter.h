#pragma once
// The raw printer: sends bytes to a printer untouched (receipt text, control
// codes, the cash-drawer pulse), with no driver rendering. The printer is one of
// the program's printers (platform/KvImpressoras.h), found by name when a
// document begins:
// - a CUPS destination gets one job of raw format per BeginDoc/EndDoc;
// - a device gets the bytes in order;
// - a file target gets each job as a new numbered file.
//
// Texts are written in the program's single-byte code page, Windows-1252, byte
// for byte (zero bytes included); a character outside it becomes "?".
//
// Every step reports its real result, and a failure leaves its reason in
// UltimoErro(), so that a receipt that cannot reach its printer is told to the
// operator instead of being lost in silence.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/KvWindows1252.h"

class TRAWPrinter {
public:
  TRAWPrinter();
  ~TRAWPrinter();  // cancels an open job
  TRAWPrinter(const TRAWPrinter&) = delete;
  TRAWPrinter& operator=(const TRAWPrinter&) = delete;

  // Name of the target printer, read when the printer is opened.
  QString PrinterName;
  // Name of the print job; empty by default.
  QString DocumentTitle;

  // The program's default printer into PrinterName; true when there is one.
  bool GetDefaultPrinterName();
  // Opens the printer, starts a document and a page, each step only from its own
  // state; true when bytes can be written. A call with the page started does
  // nothing and returns true.
  bool BeginDoc();
  // Writes the bytes with the page started; the count accepted (0 otherwise).
  int WriteBuffer(const char* Dados, int Quantidade);
  // The text's bytes; true when all were accepted.
  bool WriteString(const QString& Texto);
  // The text followed by 0x0A 0x0D (line feed, then carriage return).
  bool WriteLn(const QString& Texto);
  // Ends the page and the document and closes the printer; true when the
  // document reached the printer whole (false after a printer that never opened
  // or a write that failed).
  bool EndDoc();
  // Cancels the job and closes the printer; true when closed.
  bool AbortDoc();

  // 0 closed, 1 printer open, 2 document started, 3 page started.
  int Estado() const { return estado_; }
  // Why the last step failed; empty after a success.
  QString UltimoErro() const { return erro_; }

  struct Saida;

private:
  int estado_ = 0;
  bool falha_ = false;  // something of the current document failed
  QString erro_;
  std::unique_ptr<Saida> saida_;
};
