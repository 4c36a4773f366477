#pragma once
// The size/colour grid distribution of a movement item (TGradeLancamento,
// "Grade"), without widgets: the item's quantity split over the cells of its
// product's grid, one grademovimento row per cell, and the cells' balances.
//
// The rows being distributed are the window's own values; confirming writes
// them in one posting: the rows of the item's own line are deleted and the
// distribution inserted, so two gridded lines of one product in a document keep
// their own rows. A line is its table and its id (db/GradeMovimentoLinha.h): a
// till's item is its workstation's work row, whose number the window answers.
#include <QHash>
#include <QList>
#include <QString>

#include "common/SessaoPrograma.h"

class TZConnection;

// One cell of a product's grid with its balance (entries minus exits).
struct CelulaGrade {
  qint64 Recno = 0;
  QString Descricao1, Descricao2;
  double Saldo = 0;
};
// The select list of a cell's entries and exits (entradas, saidas) over
// grademovimento, with produtos left joined on the row's production order.
QString SomasDaGradeSql();
// The balances of the cells of a product's grid (estoque.recno), by cell
// recno, each as SaldoGrade gives it, read in one statement on Conexao; a cell
// without movements is absent (its balance is 0).
QHash<qint64, double> SaldosGradeProduto(TZConnection* Conexao, const QString& RecnoProduto);
// The balance of the cell IdGrade, its movements read under lock inside the
// posting open on Conexao: the exits another workstation stored since the
// screen read the cell count, and one being stored is waited for.
double SaldoCelulaTravada(TZConnection* Conexao, qint64 IdGrade);
// The cells of the product (estoque.recno), by first and second value, read
// with their balances in two statements on Conexao.
QList<CelulaGrade> CelulasGrade(TZConnection* Conexao, const QString& RecnoProduto);
// Whether the product's cells have a second dimension.
bool GradeTemSegundaDimensao(const QList<CelulaGrade>& Celulas);
// The titles of the two dimensions (the settings, or the texts that ask for them).
QString TituloGrade1();
QString TituloGrade2();
// The sum of the cells' balances, each taken as a whole number.
qint64 TotalSaldoGrade(const QList<CelulaGrade>& Celulas);

// The call of the window.
struct ChamadaGrade {
  QString IdVendaDet, Codigo, Empresa, Numero, Tipo, Origem;
  double Qtde = 0;
  // The rows are handed back to the caller, who writes them with its own
  // posting (GravaLinhasGrade), instead of being written when confirmed.
  bool Adiada = false;
  // The table of the item's line (db/GradeMovimentoLinha.h); empty: the origin's
  // ("caixa" a till's item in progress, "ajuste" the adjustment's cells) or the
  // kind's. Maquina: the workstation of a line in progress (empty: the session's).
  QString Tabela, Maquina;
};
// The line of the call's rows: its table and its workstation (the session's
// when the call names none).
QString TabelaDaChamada(const ChamadaGrade& Chamada);
QString MaquinaDaChamada(const SessaoPrograma& Sessao, const ChamadaGrade& Chamada);

// The label of a movement kind in the caption, and the kinds whose cells must
// hold the quantity.
QString RotuloTipoGrade(const QString& Tipo);
bool TipoGradeSaida(const QString& Tipo);

// One row of the distribution.
struct LinhaGrade {
  qint64 IdGrade = 0;
  double Qtde = 0;
};

class DistribuicaoGrade {
public:
  // Prepares the call in the session: the product, the item id and, for an
  // item already distributed, its rows, read on its shared database (a till's
  // item on its workstation's items table).
  DistribuicaoGrade(const SessaoPrograma& Sessao, const ChamadaGrade& Chamada);

  const ChamadaGrade& Chamada() const { return chamada_; }
  bool Existente() const { return existente_; }
  QString RecnoProduto() const { return produto_; }
  QString IdItem() const { return id_; }
  QString Titulo() const;
  const QList<CelulaGrade>& Celulas() const { return celulas_; }
  const CelulaGrade* Celula(qint64 IdGrade) const;
  const QList<LinhaGrade>& Linhas() const { return linhas_; }
  double Distribuido() const;
  // What is left to distribute, on the quantity's three places: 3,3 split as
  // 1,1 + 2,2 leaves nothing, not a remainder of the binary sum.
  double Resta() const;

  // The cell IdGrade for row Linha (-1: a new row) with everything that is left:
  // the refusal's text (after the user's name), or empty when taken.
  QString EscolheCelula(int Linha, qint64 IdGrade);
  // A new quantity for row Linha: the refusal's text, or empty when taken. A
  // raise is bounded by what is left plus the row's own quantity, and for an
  // exit kind by the cell's balance unless negative stock is allowed.
  QString MudaQtde(int Linha, double Nova);
  void Exclui(int Linha);

  // Writes the distribution in one posting and answers the item id written.
  QString Confirma();
  // What the caller gets when the window closes without confirming: "0", but
  // the item id for a look from a register screen ("estoque").
  QString ResultadoSemConfirmar() const;

private:
  QString saldoCurto(qint64 IdGrade, double Qtde) const;
  SessaoPrograma sessao_;
  ChamadaGrade chamada_;
  bool existente_ = false;
  QString produto_, id_, descricao_;
  QList<CelulaGrade> celulas_;
  QList<LinhaGrade> linhas_;
};

// Writes the distribution Linhas of the call under the item id Id of the call's
// line (its earlier rows deleted) on Conexao, joining the posting open there
// (without one, the posting open on this thread or the session's shared
// database).
void GravaLinhasGrade(const SessaoPrograma& Sessao, const ChamadaGrade& Chamada, const QString& Id,
                      const QList<LinhaGrade>& Linhas, TZConnection* Conexao = nullptr);

// The messages of the window (after the user's name).
QString PerguntaConcluirGrade(const QString& Usuario);
QString GradeAbortadaTexto(const QString& Usuario);
