#pragma once
// The stock recount: every product's balance rebuilt from the movements
// themselves, the history balance of the archived movements, the data repairs
// before a full run and the recount of the fuel tanks. The recount form
// (stock/gui/EstContagem.h) shows its steps; the one-product recount and the
// screens that want fresh balances run it without a form.
//
// Counting is done by the database: each movement table is copied into a narrow
// work table, summed per product, company, unit and batch into the work tables
// saldomais and saldomenos, and applied with joined updates. Two recounts never
// run at once on one database: each run holds the database's row lock of the
// recount (TTravaRede, which holds on every node of a cluster too) for its whole
// length, renewed at each step, and a second one is told that a recount is
// running and stops.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "common/SessaoPrograma.h"
#include "db/TravaRede.h"
#include "platform/KvDateTime.h"

class TZConnection;

// Where a run shows its steps. Texto receives each step's text (empty functions
// are skipped); without any the steps go to the shared progress window.
struct ProgressoContagem {
  std::function<void(const QString& Texto)> Texto;
  std::function<void(int Maximo)> Maximo;  // the step gauge's maximum
  std::function<void()> Avanca;            // one step of the step gauge
  std::function<void()> Etapa;             // one stage of a full run
};

class TContagemEstoque {
public:
  // The run for the session's user (its messages), module (the kit costs'
  // repair) and shared database (its own connection is a copy of it).
  explicit TContagemEstoque(const SessaoPrograma& Sessao);
  ~TContagemEstoque();
  TContagemEstoque(const TContagemEstoque&) = delete;
  TContagemEstoque& operator=(const TContagemEstoque&) = delete;

  ProgressoContagem Progresso;

  // Takes the recount lock of the database for this object (again and again
  // while held); false, after telling the user, when another recount holds it.
  bool Reserva();
  // Gives the lock back when the last Reserva is matched.
  void Libera();
  // The run's own connection (a copy of the session's shared one's settings).
  TZConnection* Conexao();

  // The full run (the form's "Siga"): structure checks when CriarArquivo, resets,
  // repairs, history balance, rebuild, tanks and the customer identifiers; false
  // when another recount was running, or when the rebuild could not copy the
  // movements (told by the rebuild; the rest does not run and no success is
  // said). The result message goes to the user.
  bool ExecutaCompleta(bool ContarHistorico, bool CriarArquivo);
  // The short run: the rebuild alone (and the history when asked); false as above.
  bool ExecutaCurta(bool ContarHistorico, bool CriarArquivo);

  // The rebuild of Tabela's balances ("estoque" or a copy with its columns) from
  // the movements dated up to DataLimite ("yyyy-mm-dd"), of one product when
  // Codigo is given, restricted further by Condicao (an SQL condition on the item
  // rows), only the fiscal documents (and raw materials) with Modo "FISCAL". The
  // batch balances of the products it counts are set from their movements. The
  // movement tables are copied, and the balances and batches read, in one
  // transaction; each balance and batch then takes what was counted, plus what
  // it moved since it was read: a document posted during the run is either
  // counted or keeps what it moved. When the copies cannot be taken it changes
  // no balance (its history balance included), the user is told, the recount
  // lock is released and the answer is false.
  bool ContagemSaldo(const QString& Tabela, const QString& DataLimite, const QString& Codigo, const QString& Condicao,
                     const QString& Modo);
  // The products Codigos of Empresa counted straight from the movement tables,
  // with bound values and no work copies: grouped reads over the products' rows
  // (by the indexes on code and company), then, in one transaction, every stock
  // row of each product set to the product's balance as the rebuild above gives
  // it (its rows' sum), its reserved quantity from the open reservations, and
  // each of its batches of Empresa from their movements (0 with none). The
  // balance after by code (a product with no stock row of Empresa is left out);
  // nothing when another recount holds the lock or a statement failed (logged).
  std::optional<QHash<QString, double>> ContaProdutos(const QStringList& Codigos, const QString& Empresa);
  // The history balance (saldohst) from the archived movements; false, told,
  // when the history could not be seeded (it stays as it was).
  bool ContagemHistorico();
  // The fuel tanks: volumes from the fuel movements, added to their products.
  void ContagemSardeno(const QString& Tabela);
  // Repairs before a full run: item types and dates, registers, kit costs, the
  // document counters and company numbers.
  void AjustarDados();
  // Orphan items (logged and deleted), product flags and the serials in stock.
  void ContagemEstoqueAntiga();

  // Set by ContagemEstoqueAntiga: when the run started and how many orphan item
  // rows it found.
  TDateTime Inicio = 0;
  int Fragmentos = 0;
  // The text the full run ended with.
  QString Resultado;

private:
  void texto(const QString& t);
  void avanca();
  void etapa();
  bool sql(const QString& s, bool reporta = false);
  // Makes the keyed work table nome from the rows of consulta (see
  // db/TabelaTrabalho.h), each statement run and reported as sql() does.
  bool criaTrabalho(const QString& nome, const QString& consulta, bool reporta = false);
  bool temLinhas(const QString& tabela);
  // The select of the rows a movement table's count copies (after telling the
  // live table which exits take their own company's stock); contaCabecalhos and
  // contaOs then count the copy held in w_ and drop it.
  QString consultaCabecalhos(const QString& itens);
  QString consultaOs(const QString& itens);
  void contaCabecalhos(const QString& itens, const QString& cabecalho, const QString& filtroData,
                       const QString& filtroProduto, const QString& modo, const QString& tabela, bool historico);
  void contaOs(const QString& cabecalho, const QString& filtroData, const QString& filtroProduto,
               const QString& modo, const QString& destino, const QString& juncao);

  // The message that begins with the session's user's name (as aoUsuario).
  QString aoUsuario(const QString& t) const;
  // Corpo, the recompute of document numbers, as one posting on the run's
  // connection; when it fails it is undone whole, logged and told (Onde names
  // the numbers), and the run goes on.
  void numeracaoTravada(const QString& Onde, const std::function<void()>& Corpo);

  SessaoPrograma sessao_;
  std::unique_ptr<TZConnection> propria_;
  std::unique_ptr<TTravaRede> trava_;
  int reservas_ = 0;
  QString w_;
  // The batches of a rebuild as they stood when its movements were copied
  // (id, codigo, empresa, lote, inicio) with the balance counted (saldo).
  QString lotes_;
  // " and codigo=:codigo" while one product (codigo_) is recounted: the work
  // copies of the movement tables take only its rows, so its recount costs its
  // rows, not the whole tables'. A statement that names it binds it (sql()).
  QString doProduto_;
  QString codigo_;
  // "select Colunas from Tabela where Onde" of the product counted.
  QString linhasContadas(const QString& colunas, const QString& tabela, const QString& onde) const;
};
