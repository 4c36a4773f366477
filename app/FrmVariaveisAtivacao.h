#pragma once
// The area of the program the user works in, as the global state follows it:
// naming the active area (DefineSistemaEmExecucao, or writing any of the edits
// that share its change event) activates the database the first time and applies the area's
// theme every time: the module key, the theme colours, the gradient picture that
// screens copy into their title bars, the area's logo and the fallback button
// pictures in the picture folders. The business type (TipoNegocio) redirects the
// area for restaurants and pet shops and gives bakeries their own colours.
//
// Also here, the two checks of the machine the start-up makes: whether there is a
// printer at all and the machine's hardware identity.
#include <QList>
#include <QString>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "platform/KvCor.h"
#include "platform/KvImpressoras.h"

// Gives the system in execution and the edits that share its change event, and TipoNegocio,
// their handlers.
void InstalaEventosVariaveis();

// Change handler of the system in execution and the edits that share it: activates the
// database when it is not active yet, then applies the theme of the area.
void SistemaAtivoChange(TEditTexto* Sender);
// Change handler of TipoNegocio: "Restaurante" makes the area "Durudud",
// "Pet shop" "Pet", "Loja" takes an area that is not a trade module back to
// "Frente de Caixa" (key "caixa"), "Padaria" gives the bakery theme.
void TipoNegocioChange(TEditTexto* Sender);

// The database activation, once per run: reads the connection files (the
// location dialog first when kelvor.ini is missing), the update server's
// settings, tests the shop's server, repairs and starts this machine's server
// when it does not answer, connects it, settles the workstation number of a
// machine without one and the hardware identity. The splash caption and gauge
// follow the steps. A failure it cannot repair ends the start-up silently
// (EAbort) after its messages.
void AtivaBancoSql();

// ---- The theme of an area

// The theme rule of the area S for the business type T: the key, the colours,
// the gradient and the files fetched or written before it is loaded.
struct TemaArea {
  int Regra = 0;
  QString Chave;                // the new module key; empty: the key stays
  TColor Cor = 0;               // CorSolida's colour
  TColor Fonte = clWhite;       // CorSolida's font colour
  std::optional<TColor> Texto;  // CorLetraDegradee's font colour; none: it stays
  // The gradient: a stock picture of the global state, or a file of the program
  // folder (a file that is missing or does not read leaves the gradient as it was).
  TFigura TVariaveis::*Degradee = nullptr;
  QString ArquivoDegradee;
  // A file fetched from the update server first ("/public/btn/..." into the
  // folder of ArquivoBaixado), and a picture written first.
  QString Baixa;
  QString ArquivoBaixado;
  TFigura TVariaveis::*Grava = nullptr;
  QString ArquivoGrava;
};
TemaArea TemaDaArea(const QString& S, const QString& T);

// The module key after the area's logo is written: Chave is the key the theme
// left; for an area without a logo of its own the key becomes the area's name in
// lower case without blanks, or "frentedecaixa" when that names no picture area.
// *Logo receives the picture and the file written (none for the bakery).
struct LogoArea {
  TFigura TVariaveis::*Figura = nullptr;
  QString Arquivo;
};
QString ChaveAposLogo(const QString& Chave, const QString& S, const QString& T, LogoArea* Logo);

// ---- The machine

// The hardware identity from the machine's identifier (the text of
// /etc/machine-id), its processor description (/proc/cpuinfo) and the processor
// architecture (QSysInfo's name): the first 8 hexadecimal digits of the
// identifier in upper case, then the processor's revision (model * 256 +
// stepping) plus its type (8664 on x86-64, 586 on 32-bit x86, 0 elsewhere) as a
// decimal number, then the decimal code of every character of that text.
QString IdentificacaoHardware(const QString& MachineId, const QString& CpuInfo, const QString& Arquitetura);
// Sets IdentificacaoMicro from this machine's files.
void DefinirHardware();

// The print targets of this workstation: the file "impressoras.ini" of the program
// folder, one target a line, "<name>=arquivo:<file>" (a relative file lies under
// the program folder; each job is a new numbered file beside it) or
// "<name>=dispositivo:<device path>"; blank lines and lines starting with "#" are
// skipped. False, with the line at fault in *Erro, when a line does not read.
// A missing file gives no targets.
bool LeAlvosImpressao(const QString& Arquivo, QList<kv::impressao::Impressora>* Alvos, QString* Erro);
QString ArquivoAlvosImpressao();
// Whether this machine has a printer: a CUPS destination or a print target of
// impressoras.ini (which become the program's printer list). Without any, or with
// a file that does not read, the user is told and the answer is false.
bool ExisteImpressoraWindows();
