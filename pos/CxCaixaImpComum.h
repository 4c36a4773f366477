#pragma once
// Text conventions and data access shared by the till's print layouts: columns,
// centring, plain letters, money, and first-row reads of the stored document.
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/KvBancoQuery.h"
#include "reports/RegistroConsulta.h"

class TZConnection;

namespace recibo {

// The printer's control characters the receipts embed, and the left margin of
// the narrow counter receipts.
inline const QChar SO(0x0E), SI(0x0F), DC2(0x12), DC4(0x14), ESC(0x1B);
inline const QString M15(15, QLatin1Char(' '));

// The first n characters, then blanks up to n.
QString Esq(const QString& t, int n);
// Blanks to make up n characters, then the text (a longer text is not cut).
QString Dir(const QString& t, int n);
// The first w characters centred in w.
QString Centro(const QString& t, int w);
// The whole text centred in w (nothing added when it is w long or longer).
QString CentroInteiro(const QString& t, int w);
// Accents and apostrophes off, left blanks trimmed.
QString Plano(const QString& t);
// Money with two decimals ("1.234,50"): the cents are never dropped.
QString Din(double v);
// A quantity as text with the decimal comma ("2,5").
QString Qtd(double v);
// An amount of the work table counts when, rounded to cents, it exceeds 0.001.
bool Presente(double v);
QString Rep(QChar c, int n);
// Unit price of an item line: (total - discount) / quantity; the stored unit
// price for a quantity of 0.
double Unitario(double total, double vldesconto, double qtde, double precovenda);
// True when the form of payment needs a signed debt acknowledgement.
bool PedeReconhecimento(const QString& forma);

TZConnection* Rede();
// The workstation's local database (the shared one in cloud mode).
TZConnection* Local();

// The first row of a select, column names in lower case; empty when none.
using Registro = RegistroConsulta;

// A column of the workstation's settings row (configgrl<machine>).
QString ConfigMaquina(const QString& coluna);
// The workstation's sale header work row (cfbalcao<machine>).
Registro Balcao();
// A title by the origin word: "caixa" the setting TituloCaixa, "balcao"
// Titulobalcao (any case), any other word is itself the title.
QString TituloDeOrigem(const QString& origem);

// Field values of the current row of a dataset (empty or 0 when the dataset is
// closed, at its end or without the column).
QString Txt(const TDataSet& q, const QString& campo);
double Num(const TDataSet& q, const QString& campo);
QString Data(const TDataSet& q, const QString& campo);  // dd/mm/yyyy

}  // namespace recibo
