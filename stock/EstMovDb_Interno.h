#pragma once
// What the units of the movement data module share: reading the first row (or
// every row) of a statement with bound values.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "stock/EstMovRegras.h"

class TZConnection;
class TDataSet;
struct AutorLog;
struct ContextoFinanceiro;

// A posting refused inside its transaction because the document was paid
// since the edit began (another workstation): the posting rolls back and the
// screen tells the message.
class EPagoNaEdicao : public EKvErro {
public:
  using EKvErro::EKvErro;
};

namespace estmovdb {

// The condition on a document's lines that count, in its totals and in the
// credit they ask: neither a removed line ("R") nor one the customer gave back
// in an exchange ("X", its detail marked "[Troca]").
inline constexpr const char* kLinhaQueConta =
    "coalesce(tipo,'') not in ('R','X') and locate('[Troca]',coalesce(detalhada,''))=0";
// The same condition on the columns of table (or alias) Tabela, for a
// statement that joins another table holding columns of those names.
inline QString LinhaQueContaDe(const QString& Tabela) {
  return QStringLiteral("coalesce(%1.tipo,'') not in ('R','X') and locate('[Troca]',coalesce(%1.detalhada,''))=0")
      .arg(Tabela);
}

// A row read: its columns by name in lower case. A number is read as Numero;
// Texto gives a number column's value in the program's form ("1,65").
struct LinhaLida {
  bool Achou = false;
  QHash<QString, QVariant> Valores;
  QString Texto(const char* Coluna) const;
  double Numero(const char* Coluna) const;
  QVariant Valor(const char* Coluna) const { return Valores.value(QString::fromLatin1(Coluna).toLower()); }
};
// C with the header's values as its stored row holds them (columns nf, tipo,
// placa, cliente, frete and total read): the entries a document's payment is
// looked for by.
ContextoFinanceiro ContextoDoCabecalho(ContextoFinanceiro C, const LinhaLida& Cabecalho);
// The row of a dataset written as a new row of Tabela (every stored column but
// recno, as bound values); its recno.
qint64 InsereDoDataSet(TZConnection* Conexao, const QString& Tabela, const TDataSet& Dados);
// The columns the user changed in Dados since the row was read (its OldValue,
// or the value taken in from the stored row, Incorporados) written to the row
// Recno of Tabela where Gravado (the row as stored now, read under lock) holds
// another value, each change logged under NomeLog. A column the user left
// alone keeps what is stored. Answers the changed columns that another
// workstation changed too since the read (they take the user's value).
ConflitosColunas AtualizaDoDataSet(TZConnection* Conexao, const QString& Tabela, const TDataSet& Dados,
                                   const TDataSet& Gravado, qint64 Recno, const QString& NomeLog,
                                   const AutorLog& Autor, const QHash<QString, QVariant>& Incorporados = {});
// Reads the row of Dados (by its recno) from Tabela and takes into Dados, in
// edit, what another workstation stored since the read in the columns the user
// left alone (IncorporaGravado): those columns and values, for AtualizaDoDataSet.
QHash<QString, QVariant> IncorporaDoGravado(TZConnection* Conexao, const QString& Tabela, TDataSet& Dados);
// Runs Corpo as one posting on Conexao: empty when it committed, else the
// failure's text (a statement's error or a rule's EKvErro), nothing written.
QString TentaLancamento(const std::function<void()>& Corpo, TZConnection* Conexao);
// A new row of Tabela, its columns with their values bound by name; it joins
// the open posting on Conexao.
void InsereColunas(TZConnection* Conexao, const QString& Tabela, const QList<QPair<QString, QVariant>>& Colunas);
LinhaLida LeLinha(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
QList<LinhaLida> LeLinhas(TZConnection* Conexao, const QString& Sql, const ParametrosSql& Parametros = {});
// The code of the natures' table a nature of operation given for a document
// stands for, as the table writes it ("5152" given is the "5.152" an older
// list keeps): empty when none is given, none when the table holds no such
// code. Inside a posting (Trava) the nature's row is held, so one deleted at
// another workstation meanwhile is no code a document may carry.
std::optional<QString> NaturezaDaTabela(TZConnection* Conexao, const QString& Cfop, bool Trava = false);
// The other document of an internal exit and entry pair: the document Numero
// of Empresa names it in its object (Objeto), and it names Numero back. Each
// company numbers its own documents, so the number alone may be another
// pair's: a transfer writes the other's company on each (empresapar), and that
// company's document is the pair. A document written without it: the one of
// the company its observation names for Objeto, when that holds it; else the
// one of Empresa when there is one; else the one of another company that pairs
// with none of its own company, when it is the only one; never one whose
// empresapar names another company. Its recno, numero and empresa; none found
// otherwise.
LinhaLida LeParInterno(TZConnection* Conexao, const QString& Empresa, const QString& Numero, const QString& Objeto);
// The item of the paired document Par that stands for the item RecnoItem of
// the document Numero of Empresa (product Codigo, Qtde as the pair holds it),
// held: of the pair's lines of that product and quantity, the one in the place
// this item has among its own, as both documents were written line for line
// (of the lines a transfer copies: none removed, cancelled or given back in an
// exchange, which have no pair); a product in two lines of one quantity has
// one line for each. Its recno, qtde, qtderelacionada, empresa and tipo; none
// found otherwise.
LinhaLida LeItemDoParInterno(TZConnection* Conexao, const QString& Tabela, const LinhaLida& Par,
                             const QString& Empresa, const QString& Numero, const QString& Codigo,
                             const QVariant& Qtde, qint64 RecnoItem);
// The internal exits and entries written for the document Numero of Empresa
// (each names Numero in its object), in any company: a transfer's, or the
// ones the till writes for a sale's items taken from another company's stock.
// The document is the one of the company each names as its pair's
// (empresapar); one written without it, the company its observation names as
// the document's (EmpresaDoDocumentoNaObservacao), else its own company. Their
// recno, numero and empresa, in the order written.
QList<LinhaLida> LeInternosDoDocumento(TZConnection* Conexao, const QString& Empresa, const QString& Numero);
// The consignment returns of the consigned sale or rental Numero of Empresa
// (each names it in its object), in the order written; with RecnoItem, only
// the ones with a line that gives back that item of the sale. A locking read:
// inside a posting, the returns as stored now, one another workstation is
// posting waited for.
QStringList DevolucoesDaConsignacao(TZConnection* Conexao, const QString& Empresa, const QString& Numero,
                                    qint64 RecnoItem = 0);

// Whether the consignment link guards the document: its object names a
// consigned sale ("VC-") and it is one of the kinds the consigned sale's
// conversion writes or returns (codes 4, 5, 6, 1).
bool GuardadoPelaConsignacao(const QString& Objeto, const QString& CodigoTipo);
// The refusal of an operation on a document whose object (a consigned sale) a
// sale or customer order of the company already names: the consigned sale was
// made effective. Empty when none does. Travar: a locking read, for a posting's
// own check, which sees (or waits for) the sale another workstation's
// conversion writes meanwhile.
QString RecusaVinculoConsignacao(TZConnection* Conexao, const QString& Apelido, const QString& Empresa,
                                 const QString& Objeto, const QString& CodigoTipo, bool Travar = false);

}  // namespace estmovdb

// The item rules' shared helpers (EstMovDb_Itens.cpp).
namespace itensmov {
bool umDosNomes(const QString& Nome, std::initializer_list<const char*> Nomes);
// The types whose items come in (priced at the purchase price, no balance check).
bool tipoDeEntrada(const QString& Nome);
bool tipoSemSaldo(const QString& Nome);
bool naLista(const QString& Codigo, const char* Lista);
// The stock direction of a type code: 1 in, -1 out, 0 none.
int direcaoDoCodigo(const QString& Codigo);
QString numeroTexto(double v);
// A component line a production kit line added to its document: the kit row's
// quantity for one stocked unit of the kit, and the line as stored.
struct ComponenteKit {
  qint64 Recno = 0;
  QString Codigo;
  double PorUnidade = 0, Qtde = 0, PrecoVenda = 0;
};
// The component lines of the kit line RecnoKit (product CodigoKit) when it
// stocked Base units: the lines it added (their recnokit names it), read under
// lock, one for each kit row, holding that row's quantity for Base. A component
// line changed or removed by hand since is not found; a line typed by hand,
// another kit line's or a component's own (a component that is a kit added
// none) never is.
QList<ComponenteKit> componentesDoKit(TZConnection* Rede, const QString& Tabela, const QString& Empresa,
                                      const QString& Numero, const QString& Tipo, const QString& CodigoKit,
                                      qint64 RecnoKit, double Base);
// A line of a document copied into another: its recno, its recnokit and its copy's recno.
struct LinhaCopiada {
  qint64 Origem = 0, KitDaOrigem = 0, Copia = 0;
};
// The copied component lines point at the copies of their kit lines, so that
// a kit line of the copy takes its components along as the source's did.
void LigaComponentesCopiados(TZConnection* Rede, const QString& Tabela, const QList<LinhaCopiada>& Copias);
// Stock units per unit of an item: its related quantity (a box of 12, a gram
// of a kilo: 0.001), 1 when it has none.
inline double fatorEstoque(double QtdeRelacionada) { return QtdeRelacionada > 0 ? QtdeRelacionada : 1; }
// Whether a line of the type code takes its discount value from each of its
// units: a consigned sale's ("A") and a rental's ("L"); every other line takes
// it from the whole line.
inline bool descontoDeCadaUnidade(const QString& TipoLinha) { return DescontoDeCadaUnidade(TipoLinha); }
// The refusal of an item's posting or deletion whose document is no longer
// in the company the screen shows (another workstation switched it to another
// company, or deleted it, since the screen read it).
QString documentoForaDaEmpresa(const QString& Apelido, const QString& Numero, const QString& Empresa);
// The refusal of a change to an item whose document Numero was given the number
// Agora at another workstation since the screen read it.
QString documentoRenumerado(const QString& Apelido, const QString& Numero, const QString& Agora);
// The company whose stock an item moves: its own stock company when it has one
// (a terminal capture or a kit of another company), else the document's. The
// posting, the deletion and the shared stock routines all take this one rule,
// so a reversal gives the stock back where its posting took it from.
inline QString empresaDoEstoque(const QString& EmpresaBaixa, const QString& Empresa) {
  const QString b = EmpresaBaixa.trimmed();
  return b.isEmpty() ? Empresa.trimmed() : b;
}
}  // namespace itensmov
