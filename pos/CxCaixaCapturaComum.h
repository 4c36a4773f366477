#pragma once
// What the captures of documents into the till's sale share: the header work
// row of the sale (cfbalcao + machine) as they write it, and whether the item
// work table is empty. They work in the till's session (SessaoCaixa): its
// workstation's work tables on its connections, its company, its settings, and
// its user, whom their messages name.
#include <QString>
#include <functional>
#include <span>

#include "common/core/UntFuncoesGenericas_Texto.h"

class TCaixaDb;
class TDataSet;
struct SessaoCaixa;

namespace captura {

// A text as an SQL literal (escaped).
using sqltexto::q;
// A quantity as the messages show it: decimal comma, no thousands, up to six
// places, no trailing zeros ("1,5").
QString Decimal(double Valor);

// A column of the row a list stands on (its last row too), empty or 0 when the
// list is closed, empty or without the column.
QString Txt(const TDataSet& Lista, const QString& Campo);
double Num(const TDataSet& Lista, const QString& Campo);
QString Data(const TDataSet& Lista, const QString& Campo);  // dd/mm/yyyy

// The columns of the header work row a capture changes, as they stood before it.
struct Cabecalho {
  QString Desconto, Observacoes, Vendedor;
};
Cabecalho LeCabecalho(const SessaoCaixa& Sessao);
// Writes "set" assignments into the header work row.
void GravaCabecalho(const SessaoCaixa& Sessao, const QString& Atribuicoes);
// Puts the columns back as they stood.
void GravaCabecalho(const SessaoCaixa& Sessao, const Cabecalho& Anterior);
// The same in the program's session, for a capture that does not take one yet.
void GravaCabecalho(const QString& Atribuicoes);

// Every item of the list (columns codigo, qtde, unidade, descricao) passes the
// test of the units that only take whole quantities (the session's setting
// UnidadeInteira, the product of the session's company); the first that fails
// is told and the answer is false. Nothing is tested while no such unit is set.
bool UnidadesInteirasAceitas(const SessaoCaixa& Sessao, TDataSet& Itens);

// A notice to the session's user: Texto follows his name.
void Atencao(const SessaoCaixa& Sessao, const QString& Texto, const QString& Titulo = QStringLiteral("Atenção"));
// The notices of a search: nothing found; more than one found.
void AvisaNadaEncontrado(const SessaoCaixa& Sessao);
void AvisaMaisDeUm(const SessaoCaixa& Sessao);
// A line of the program's log under the session's user.
void Registra(const SessaoCaixa& Sessao, const QString& Operacao, const QString& Detalhe);

// True when the sale's item work table holds no row.
bool ItensVazios(const SessaoCaixa& Sessao);

// The columns named in both rows copied from De to Para as they stand.
void CopiaColunas(const TDataSet& De, TDataSet& Para, std::span<const char* const> Colunas);

// The copy of a document's items into the sale's item work table through the
// till's data module (its item rules run on each post): each row of Itens that
// Pula does not leave out becomes a new row that Preenche fills from it; Depois
// runs once it is posted. The list is read again in the screen's order
// OrdemItens however the copy ends; a row the rules refuse stops it there (the
// rows before stay) and its error goes on.
struct CopiaItens {
  std::function<bool(TDataSet& Item)> Pula;
  std::function<void(TDataSet& Item, TDataSet& Linha)> Preenche;
  std::function<void(TDataSet& Item)> Depois;
};
void CopiaItensParaCaixa(TCaixaDb& Db, TDataSet& Itens, const QString& OrdemItens, const CopiaItens& Copia);

}  // namespace captura
