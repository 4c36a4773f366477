#pragma once
// The rules of the product clone window "Clonar estoque" (TEstoqueClone), without
// widgets: copies of one product under consecutive codes, every listed product
// into another company, one product into every company of the group, and the
// listed products brought into line with the same products of a chosen company.
//
// A copy is a new row of estoque with every column of its source but the key and
// the profile id, its balance 0 and one key column replaced, together with the
// source's size/colour grid cells (without balances): one posting each. Values
// are bound parameters.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TZConnection;

enum class ModoClone { Unico, Empresa, Todas, IgualaPreco };

// A refusal: the text after the nickname, the title and the control to focus.
struct RecusaClone {
  QString Mensagem;
  QString Titulo;
  QString Foco;
  bool Vazia() const { return Mensagem.isEmpty(); }
};

// The destination codes of Quantidade copies from the typed code. One copy: the
// trimmed code, written again with leading zeros to its own length when it reads
// as a number above 0 ("0012" stays, "1.5" gives "015"). More: the code read as a
// whole number (0 when it is none) plus 0, 1 ... each with leading zeros to the
// typed code's length ("0099" x 3 gives 0099, 0100, 0101).
QStringList CodigosDoClone(const QString& Codigo, qint64 Quantidade);

// What the run needs filled before anything is asked: the number of copies and
// the code (mode 1), the destination company (mode 2), the source company (mode 4).
RecusaClone ConfereClone(ModoClone Modo, const QString& Quantidade, const QString& Codigo,
                         const QString& EmpresaDestino, const QString& EmpresaOrigem);

// Copies the product (its recno) with Coluna set to Valor; returns the new recno.
// One posting with its grid cells. Empty when the target already has the code,
// or when the product is no longer there (SemOrigem, when given, says which).
// A barcode of the copy or of its grid cells that another product of the
// target company already holds (the source's own, in its company) is left empty
// on the copy; Esvaziados, when given, is told each one.
// A copy into another company (Coluna "empresa") is made only while the group's
// register holds that company, read under lock first in the copy's posting:
// renamed or deleted at another workstation since it was chosen, nothing is
// copied and SemEmpresa tells so.
QString CopiaProduto(TZConnection* Conexao, const QString& Recno, const QString& Coluna, const QVariant& Valor,
                     bool* SemOrigem = nullptr, QStringList* Esvaziados = nullptr, bool* SemEmpresa = nullptr);
// The notice, after the nickname, naming the barcodes left empty on the copies
// of a run; empty when none was.
QString AvisoBarrasEsvaziadas(const QStringList& Esvaziados);

// Mode 1: the copies of the product under the codes. Refused, before anything is
// written, when any of the codes exists in the product's company, or when the
// product was deleted at another workstation.
RecusaClone ClonaCopias(TZConnection* Conexao, const QString& RegistroOrigem, const QStringList& Codigos,
                        QStringList* Esvaziados = nullptr);
// What a run to a company did: how many products it cloned, and the codes of
// the listed products another workstation deleted meanwhile, not cloned.
struct ResultadoClone {
  int Clonados = 0;
  QStringList Excluidos;
  // The destination renamed or deleted at another workstation during the run:
  // the products after it were not cloned.
  bool SemEmpresa = false;
  QStringList BarrasEsvaziadas;  // the barcodes left empty on the copies
};
// Mode 2: every listed product (SqlLista, with its Recno and Codigo) whose code
// the destination company lacks. Progresso is told (done, total).
ResultadoClone ClonaParaEmpresa(TZConnection* Conexao, const QString& SqlLista, const QString& Destino,
                                const std::function<void(int, int)>& Progresso = {});
// Mode 3: the product into every company of the list that lacks its code, one
// posting; refused, nothing written, when the product was deleted at another
// workstation.
RecusaClone ClonaParaTodas(TZConnection* Conexao, const QString& RegistroOrigem, const QStringList& Empresas,
                           QStringList* Esvaziados = nullptr);
// Mode 4: each listed product takes the group, subgroup, unit, supplier, weight
// and prices of the product of its code in the source company, and today's
// update date; one posting for the run. A product its company's documents (or
// another company's lines taking its stock) already moved keeps its own unit:
// those are returned, as "code company".
QStringList IgualaPrecos(TZConnection* Conexao, const QString& SqlLista, const QString& Origem,
                         const std::function<void(int, int)>& Progresso = {});

// The distinct company names of the workstation's companies table (its name:
// letters, digits and "_" only), in name order.
QStringList EmpresasDoClone(TZConnection* Conexao, const QString& Tabela);
