#pragma once
// The payables and receivables data module (TCprArquivos): the list of the
// accounts screen over table recpag (or its archive hstconta), the print work
// rows, the distribution and custody work rows, and what happens when an entry
// is inserted, moved to, computed, posted or cancelled. One module serves one
// screen: the screen makes it over its session and its state, and hands it the
// view of itself the rules need (TelaContas), so the module runs and is tested
// without a window.
//
// The list's count and total, the re-sorting of the kinds on close and the
// batch change of the listed rows' bank batch live here too: they are the
// statements of the screen's list.
//
// Messages begin with the session user's login name.
#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

#include <optional>

#include "finance/CprArqRegras.h"
#include "finance/CprFiltroRegras.h"
#include "finance/CprLancamentoRegras.h"
#include "finance/CprOperacoesRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/SituacaoLancamento.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"

// What the data module needs of the accounts screen.
class TelaContas {
public:
  virtual ~TelaContas() = default;
  // The status bar: panel 0 the operation, panel 3 the notice.
  virtual void EscreveStatus(int Painel, const QString& Texto) = 0;
  virtual QString Status(int Painel) const = 0;
  // Whether the list's grid is visible and enabled (an insert from the list).
  virtual bool GradeLiberada() const = 0;
  // Whether the include button is visible and enabled.
  virtual bool IncluirLiberado() const = 0;
  virtual void FocaGrade() = 0;
  // The hints of the apportionment and distribution buttons, and "Ver doc".
  virtual void DicaRateio(const QString& Dica) = 0;
  virtual void DicaDistribuir(const QString& Dica) = 0;
  virtual void LiberaVerDoc(bool Liberado) = 0;
  // The special filter "Sem Lote" of the filter panel.
  virtual bool SemLoteMarcado() const = 0;
  virtual void DesmarcaSemLote() = 0;
  // "Mostrar 50 Registro" of the filter panel.
  virtual void DefinePrimeiros50(bool Marcado) = 0;

  // What the rules of an entry read of the screen: the list panel enabled (an
  // entry edited in the list, not from a side panel), the reconcile, change and
  // delete buttons enabled, the difference panel on show.
  virtual bool ListaLiberada() const { return true; }
  virtual bool ConciliarLiberado() const { return true; }
  virtual bool AlterarLiberado() const { return true; }
  virtual bool ExcluirLiberado() const { return true; }
  virtual bool DiferencaVisivel() const { return false; }
  // A refusal's focus: a control of the screen by its name ("ECheque"), or the
  // column of the grid that shows a field ("VALORREAL").
  virtual void Foca(const QString& Controle) { (void)Controle; }
  virtual void SelecionaColuna(const QString& Campo) { (void)Campo; }
  // The screen's undo command (the edit guard runs it before refusing).
  virtual void CancelaEdicao() {}
  // The caption, read and rebuilt as the count changes.
  virtual QString Legenda() const { return {}; }
  virtual void DefineLegenda(const QString& Texto) { (void)Texto; }
  // The caption of the cheque / slip number's label ("Chq / Crt / Bol ...").
  virtual QString RotuloDocumento() const { return {}; }
  // The difference panel opened with the difference's text.
  virtual void AbreDiferenca(const QString& Diferenca) { (void)Diferenca; }
  // The registers the rules offer for what is missing, opened and closed
  // before the rule checks again: a lookup table's screen, the employees,
  // the suppliers (false when the register cannot be offered) and the
  // customers.
  virtual void AbreTabela(const QString& Tabela, const QString& Modo, const QString& Direito) {
    (void)Tabela, (void)Modo, (void)Direito;
  }
  virtual void CadastraFuncionario(const QString& Nome) { (void)Nome; }
  virtual bool CadastraFornecedor(const QString& Empresa, const QString& Nome) {
    (void)Empresa, (void)Nome;
    return false;
  }
  virtual void CadastraCliente(const QString& Nome, const QString& Empresa) { (void)Nome, (void)Empresa; }
  // The screen's refresh command (after a deletion, with automatic refresh).
  virtual void Refresca() {}
  // The distribution panel: its three counters (formatted) and whether its
  // execute button is enabled; a refused scratch row's column; the panel's
  // status bar (panel 1).
  virtual void ContadoresDistribuicao(const QString& Distribuir, const QString& Distribuido, const QString& Restante,
                                      bool Liberado) {
    (void)Distribuir, (void)Distribuido, (void)Restante, (void)Liberado;
  }
  virtual void SelecionaColunaDistribuir(const QString& Campo) { (void)Campo; }
  virtual void EscreveStatusDistribuir(const QString& Texto) { (void)Texto; }
};

// What the apportionment and distribution panel is doing.
enum class ModoDistribuicao { Rateio, Distribuicao, Custodia };

// The list's dataset. The posting and deletion rules write the entry
// themselves, inside their transaction; the dataset then only takes the row's
// values (and the new key) and leaves the table alone.
class TConsultaRecPag : public TZQuery {
public:
  TConsultaRecPag() = default;
  void JaGravado(qint64 Recno) { gravado_ = Recno; }
  void JaApagado() { apagado_ = true; }
  void Esquece() {
    gravado_.reset();
    apagado_ = false;
    NaGravacao = nullptr;
  }
  // What a post without the rules writes with the row, in one posting with the
  // row's own write (undone with it); given the key of a new row, 0 for a change.
  std::function<void(qint64 Novo)> NaGravacao;

protected:
  qint64 InternalWrite(const RowChange& c) override;
  void InternalDeleteRow(const RowChange& c) override;

private:
  std::optional<qint64> gravado_;
  bool apagado_ = false;
};

// The state of the accounts screen the rules share: the kind on show, its
// clause, the filter's texts and values, the order, the count and total, and
// the flags of the screen.
struct EstadoContas {
  TipoConta Tipo = TipoConta::Nenhum;
  bool Arquivo = false;  // the archive view (hstconta)
  QString ClausulaTipo;
  QString NaturezaConta;
  QString CondicoesFiltro, JuncoesFiltro;
  QString DescricaoFiltro = QStringLiteral("Todo o Arquivo");
  // The bound values of the clause (the operator restriction) and of the
  // filter's conditions.
  ParametrosSql ParametrosClausula, ParametrosFiltro;
  QString OrdemLista = QStringLiteral("recpag.documento");
  QString CampoOrdem;
  QString OrdemPadrao = QStringLiteral("desc");
  int ColunaOrdem = 0;
  qint64 QuantidadeLista = 0;
  Currency TotalLista;
  QString TituloConta, TituloRelatorio, ArquivoTexto;
  bool AgruparMarcados = false;
  bool MarcasVazias = true;
  bool RegistroGravado = false;
  bool JanelaDimensionada = false;
  bool FiltroAtivo = false;  // the filter button says "Filtro ativo"
  bool Primeiros50 = false;  // "Mostrar 50 Registro"
  bool Decrescente = false;  // "Ordem Decrescente"
  QString RazaoSocialFiltro;
  // The rights loaded at every opening (the posting rules read them).
  bool MudaValorPagar = false, MudaValorPago = false, MudaValorReceber = false, MudaValorRecebido = false,
       ComissaoPagarAlteraValor = false, ComissaoPagasAlteraValor = false, AlteraConciliado = false,
       ExcluiConciliado = false;
  bool RetroativoPagar = false, RetroativoPago = false, RetroativoReceber = false, RetroativoRecebido = false,
       RetroativoComissaoPagar = false, RetroativoComissaoPaga = false;

  // The list as the screen's state asks for it, in the order Ordem.
  PedidoLista Pedido(const QString& Ordem) const;
  // The caption of the list as it stands.
  QString Titulo(const QString& Simbolo) const;
};

// Inserts a row into recpag (inside the caller's posting scope on Rede) and
// gives it its id_recpag: its own record number, or one above every number
// held when that one is taken already. The new row's record number; *Id the
// number given.
qint64 InsereRecPagComId(TZConnection* Rede, const QString& Sql, const ParametrosSql& Parametros, qint64* Id = nullptr);
// Gives the row Recno of recpag its id_recpag (inside the caller's posting
// scope on Rede), as a new row gets it: its own record number unless a row of
// recpag or of the archive holds it (read under lock, so a number another
// workstation is writing is waited for), else one above every number held.
// The number given.
qint64 NumeraIdRecPag(TZConnection* Rede, qint64 Recno);

// A result centre (Plano false, table ccustop) or plan-of-accounts item (Plano
// true, ccustos) typed into a panel whose posting bypasses the entries' rules
// (the difference, one cheque for several documents, the rows of a
// distribution or apportionment grid, the fee and interest entries of a bank
// return): the refusal, naming it, when it is filled and not
// one registered for the side its rows are of (Receita 'R', else 'D', or both,
// 'A'), as the panels' lists offer them; empty when it is. The caller ends the
// sentence. With Trava, read under a shared lock (inside the posting).
QString RecusaCentroForaDaLista(TZConnection* Rede, bool Plano, const QString& Descricao, bool Receita,
                                bool Trava = false);
// The same check on the centre and the plan, made again under a shared lock
// inside the posting that writes them: the whole refusal when another
// workstation deleted or changed the side of one the panel's check found.
QString CentroSumidoNoLancamento(TZConnection* Rede, bool Receita, const QString& Principal, const QString& Secundario);
// Whether the register's select Sql (its value bound as :valor) finds a row, read
// under a shared lock inside the caller's posting: a row the caller's dialog
// listed is still there, and stays until the posting commits.
bool CadastroNoLancamento(TZConnection* Rede, const QString& Sql, const QString& Valor);

// Deletes the shares (DISTRIBUIDO) an entry of kind TipoOrigem was apportioned
// into under Grupo, inside the caller's posting. A transfer's two entries share
// one code ("DOC..."): each side's shares are those of its own kind ("3" of the
// withdrawal, "4" of the deposit), the other side's stay. Nothing is deleted
// while an origin other than the entry Recno holds the code (OutraOrigemDoGrupo).
void ExcluiParcelasDoGrupo(TZConnection* Rede, const QString& Grupo, const QString& TipoOrigem, qint64 Recno);
// Whether an origin of an apportionment ("DISTRIBUIDOR") other than the entry
// Recno holds Grupo, in any company, read locked inside the caller's posting:
// the new instalments of one distribution share its code, and per-company
// numbering repeats a service order's code across companies. The shares under
// such a code cannot be told apart by their origin, so no origin deletes or
// writes them. A transfer's two sides tell theirs apart by kind: never shared.
bool OutraOrigemDoGrupo(TZConnection* Rede, const QString& Grupo, qint64 Recno);
// Whether shares of that entry are stored under Grupo (the same choice).
bool ExistemParcelasDoGrupo(TZConnection* Rede, const QString& Grupo, const QString& TipoOrigem);

// Sets the state up for a kind (the opening of a kind): the rights and
// retroactive flags, the kind, its clause and nature, the end of an archive
// view the kind has not, and the default order; CampoOrdem only moves the
// highlight once the user chose an order. True when the filter's fields are to
// be cleared (a kind of another family, unless the setting keeps them).
bool PreparaTipoConta(EstadoContas& E, const SessaoFinanceiro& S, TipoConta Tipo, const QString& CampoOrdem);

class TCprArquivos {
public:
  TCprArquivos(const SessaoFinanceiro& Sessao, EstadoContas& Estado, TelaContas* Tela = nullptr);
  ~TCprArquivos();
  TCprArquivos(const TCprArquivos&) = delete;
  TCprArquivos& operator=(const TCprArquivos&) = delete;

  TConsultaRecPag RecPag;  // the list
  TZQuery RecPagTp;  // the workstation's print rows (temprecpag)
  TZQuery ArqDistr;  // the workstation's distribution rows (tempdistr)
  TZQuery Custodia;  // the same rows for a custody
  TDataSource DsRecPag{&RecPag};
  TDataSource DsRecPagTp{&RecPagTp};
  TDataSource DSArqDistr{&ArqDistr};
  TDataSource DsCustodia{&Custodia};

  const SessaoFinanceiro& Sessao() const { return sessao_; }
  EstadoContas& Estado() { return estado_; }
  // "financeirorefreshautomatico": the list is read again after each post.
  bool RefreshAutomatico = false;
  // The expected and paid amounts, in cents, as the edit began (set by the edit
  // guards; none when no edit began).
  std::optional<Currency> ValorPrevistoAntes, ValorRealAntes;
  void LimparAntes();
  // Today as the server said when the list last opened (or an entry began).
  QDate Hoje() const { return hoje_; }

  // ---- The list
  // Count, total and rows of the state's list in the order Ordem; the state
  // gets the count, the total and the order used. True when the rows opened.
  bool AbrirContas(const QString& Ordem);
  // The list read again in the state's order, on the same row when it is
  // still listed.
  void Reabre();
  // The list's count and total read again under its conditions (a posted row
  // kept in it included), and the title with them.
  void RecontaLista();
  // The rows kept in the list after their save leave it: the next reading is
  // the filter's alone (a kept row settled meanwhile elsewhere is no longer listed).
  void EsqueceLinhasMantidas();
  // Runs the filter of the panel's values: on success the state takes its
  // joins, conditions, values and description (the list is not read); a
  // refusal leaves the state as it was. DocumentoAtual is the list's current
  // document.
  FiltroContas AplicaFiltro(const ValoresFiltroContas& V, const QString& DocumentoAtual);
  // The trade name of the customer of that code (empty when none).
  QString FantasiaDoCodigo(const QString& Codigo);
  // The customers whose legal name begins with the text.
  QList<ClienteRazao> ClientesPorRazao(const QString& Inicio);

  // ---- Closing after a post
  // Every entry whose payment contradicts its kind goes to the matching kind,
  // the legacy letters become codes (kind 8's "P" stays) and, on kind 1, the
  // grouping marks of this workstation's marked rows are cleared (another
  // workstation's marks are its own): one transaction, so a failure leaves
  // every kind as it was; the failure is shown. True when it was done.
  bool Translacao();
  // The screen's opening ends the workstation's earlier marks: their rows
  // lose the grouping mark and the mark table is emptied. A failure is
  // logged and leaves the marks; the table is emptied all the same.
  void EncerraMarcasDaEstacao();

  // ---- Handlers (bound at creation)
  void CprArquivosCreate();
  void AborteInclusao(TDataSet* Dados);
  void RecPagAfterInsert(TDataSet* Dados);
  void RecPagAfterScroll(TDataSet* Dados);
  void AvisaLinha(TDataSet* Dados);
  void RecPagCalcFields(TDataSet* Dados);
  void RecPagAfterPost(TDataSet* Dados);
  void RecPagAfterCancel(TDataSet* Dados);
  void RecPagLotecontaChange(TField* Campo);
  void MarcaVazia(TDataSet* Dados);
  void RecPagTpCalcFields(TDataSet* Dados);
  // Whether the include guard lets an insert through: the screen's own include
  // command detaches it while it appends.
  bool GuardaInclusao = true;

  // ---- The rules of an entry (CprDB_Lancamento.cpp, CprDB_Campos.cpp,
  // CprDB_Exclusao.cpp, CprDB_Rateio.cpp, CprDB_Operacoes.cpp)
  // Attaches the posting rules, the edit guard and the deletion rules to the
  // list (each opening of a kind does, as other screens may replace them).
  void LigaRegras();
  // The posting rules: every check of the entry, its questions and releases,
  // then one transaction that writes the entry with what goes with it (the
  // undo of its apportionment, the other row of its transfer pair, its new
  // shares, the log rows). A refusal leaves the entry in insert or edit; a
  // failure of the transaction is shown, writes nothing and leaves the values
  // as they were typed.
  void RecPagBeforePost(TDataSet* Dados);
  void RecPagBeforeEdit(TDataSet* Dados);
  // The deletion: the checks, the question on the other row of a transfer
  // pair and the release or log, then one transaction with the copies into
  // recpageco, the row, the pair's other row and the apportionment's shares.
  void RecPagBeforeDelete(TDataSet* Dados);
  void RecPagAfterDelete(TDataSet* Dados);
  // Typing into the fields (the screen binds them by kind and right).
  void RecPagDocumentoSetText(TField* Campo, const QString& Texto);
  void RecPagNUMERODOCUMENTOSetText(TField* Campo, const QString& Texto);
  void RecPagValorPrevistoSetText(TField* Campo, const QString& Texto);
  void RecPagValorRealSetText(TField* Campo, const QString& Texto);
  void RecPagDataPagamentoSetText(TField* Campo, const QString& Texto);
  void DataValida(TField* Campo, const QString& Texto);
  void Maiusculas(TField* Campo, const QString& Texto);
  void ReadOnly(TField* Campo, const QString& Texto);
  // The counterparty of an existing entry when the user may not change it.
  void Trocar(TField* Campo);
  // The change guard of the fifteen guarded fields.
  void NaoPodeAlterar(TField* Campo);

  // Commands of the screen on the current entry.
  // Include: a new row, the stray-insert guard detached while it appends.
  void Inclui();
  // Save: the pending insert or edit posted, or the browsed row edited and
  // posted again so that the rules run over it; nothing on an empty list.
  void Grava();
  // The delete command's own checks (a reconciled entry without the right, a
  // share whose origin still exists): the message and Abort.
  void ConfereExclusao();
  // "Realizado", "Conciliado", the write-off and its return (with their log
  // rows written by the post), and the grid's double click on a column.
  void Realiza();
  void Concilia();
  void EnviaPerdido();
  void AtivaPerdido();
  void DuploClique(const QString& Campo);
  // Marks or unmarks the current row for the commands of several rows; a
  // failing statement leaves the mark as it was, in memory and in the tables.
  void AlternaMarca();

  // The difference panel's "Siga": the difference rows, the entry's "D" mark
  // and the entry (closed as the split's origin, or saved through the rules)
  // in one transaction. Returns the message to show (empty: none); a refusal
  // of the rules aborts and writes nothing.
  QString LancaDiferenca(const PainelDiferenca& P);
  EntradaDiferenca EntradaAtual() const;

  // ---- Apportionment, distribution and custody (CprDB_Distribuicao.cpp)
  ModoDistribuicao Modo = ModoDistribuicao::Rateio;
  // The amount to split and the sum of the scratch rows' expected amounts.
  Currency ValorDistribuir, ValorDistribuido;
  // The entries the panel works on, as read when it opened: the origin of an
  // apportionment, the marked entries of a distribution (the amount to split
  // was made of them) and the entries taken into a custody (the simulation was
  // made of them; the accounts screen adds each it takes). The execution reads
  // each again under lock and refuses when another workstation changed it.
  QList<SituacaoLancamento> LidasDistribuicao;
  // Nothing remains to split (the execute button's state): the two amounts are
  // the same to the cent, as the panel's labels show them (an amount of four
  // decimals is split in shares typed with two).
  bool DistribuicaoLiberada() const { return MilharesCpr(ValorDistribuir) == MilharesCpr(ValorDistribuido); }
  // The checks and set-up of the panel for an apportionment of the current
  // entry or a distribution of the marked entries: the message and false on a
  // refusal; else the scratch table rebuilt empty, ArqDistr open on it with
  // its first row appended, and true.
  bool AbreRateio();
  bool AbreDistribuicao();
  // The undo of the current apportionment origin and of the distribution of
  // the current settled entry, each after its question, in one transaction.
  void DesfazRateio();
  void DesfazDistribuicao();
  // Writes what the panel prepared in one transaction: the shares and the
  // origin, the settled entries and the payments, or the custody's entries
  // (on the account and form given). An entry another workstation changed
  // since the panel read it (LidasDistribuicao) refuses it all, naming the
  // entry and what it holds now. A failure is shown and writes nothing,
  // the marks and scratch rows stay. On success the marks are emptied, the
  // success message shown, and true returned.
  bool ExecutaDistribuicao(const QString& ContaCustodia = QString(), const QString& FormaCustodia = QString());
  // The panel left: the scratch rows closed and emptied.
  void FechaDistribuicao();
  void CalculaRestanteDistribuir();
  void ArqDistrAfterInsert(TDataSet* Dados);
  void ArqDistrBeforeEdit(TDataSet* Dados);
  void ArqDistrBeforePost(TDataSet* Dados);
  void ArqDistrAfterPost(TDataSet* Dados);
  void ArqDistrAfterDelete(TDataSet* Dados);
  void ArqDistrValorPrevistoSetText(TField* Campo, const QString& Texto);
  void ArqDistrDataPagamentoSetText(TField* Campo, const QString& Texto);
  // A custody row's typed text: refused with the message, the value stays.
  void CustodiaOnly(TField* Campo, const QString& Texto);
  // The custody rows just opened in Custodia: each visible field refuses typing
  // (CustodiaOnly) and no row is added from the grid.
  void LigaCustodia();
  // The workstation's scratch table (tempdistr<machine>) and mark table.
  QString TabelaDistribuicao() const;
  QString TabelaMarcas() const;

  // ---- Cloning and tagging (CprDB_Clone.cpp)
  // The checks of the clone panel's opening on the current entry: the message
  // and false on a refusal (or a "não" to the long document's question).
  bool ConfereClone();
  // The copies of the current entry in one transaction; the number written, or
  // -1 after a failure was shown (nothing written).
  int Clona(const PedidoClone& P);
  // Appends the text to the history of every row of the current list, in one
  // transaction; false after a failure was shown.
  bool MarcaHistoricos(const QString& Texto);

private:
  // The plan of one save, made by the rules and run by the transaction.
  struct PlanoGravacao {
    bool Inclusao = false;
    QString Recno;
    QString ParDoc;           // the transfer pair's code: both rows take the paid amount, when it was typed
    bool ConfereParDoc = false;  // the other row of the pair may not be reconciled (checked again inside)
    QString DesfazRateio;     // the group whose shares are removed before the entry is written
    QList<std::pair<QString, QString>> Logs;
    // A receivable's cheque or slip number looked for on the account's other
    // entries before the posting and again inside it, under the account's
    // lock; Aceito: the entry the user agreed to duplicate it with.
    struct NumeroDaConta {
      QString Numero, Conta, Aceito;
    };
    std::optional<NumeroDaConta> Numero;
    // The registers' rows the entry names that the rules found (its account,
    // form of payment, plan-of-accounts item, result centre, and the customer,
    // supplier, employee, reseller or referrer it is of), read again under
    // a shared lock inside the posting: one another workstation deleted or
    // renamed meanwhile refuses the save. Nome: how the refusal names it.
    // Campos: the entry's columns that name it; an edit that left them all as
    // read writes none of them, and does not read it again.
    struct Referencia {
      QString Sql, Nome;
      ParametrosSql Parametros;
      QStringList Campos;
    };
    QList<Referencia> Referencias;
    // A difference declined: the entry's stamp becomes "D", written from the
    // row as stored inside the posting (a grouping mark put there meanwhile
    // stays in front of it).
    bool CarimboDiferenca = false;
  };
  // What the last save did, for the after-post handler.
  struct UltimaGravacao {
    bool PelasRegras = false, Inclusao = false, Par = false, Rateio = false;
  };
  void aplicaRegras(PlanoGravacao& P, bool Nova);
  void regrasDaLista(PlanoGravacao& P, bool Nova, const QString& Grupo);
  void regraContraparte(PlanoGravacao& P, bool Nova, const QString& Grupo);
  void gravaLancamento(PlanoGravacao& P);
  // The first other entry of the account holding the number (empty when none).
  QString outroComONumero(const PlanoGravacao::NumeroDaConta& N, const QString& Recno);
  // The repeated-number question about Outro: "SIM" logs the duplication with
  // the posting, anything else returns to the number and abandons the post.
  void aceitaNumeroDuplicado(PlanoGravacao& P, const QString& Outro);
  void gravaAlteracoes(const QString& Recno);
  // Whether this edit typed the row's expected or paid amount (a new row types
  // both).
  bool valorDigitado() const;
  // Whether the posting checks again that the transfer's other row is still not
  // reconciled: as the amount's guard does, only for a row not reconciled as
  // read (a reconciled pair is corrected by a user with the rights).
  bool confereParDoc() const;
  // Both rows of the transfer Grupo take the paid amount of the row Recno as
  // stored now, read under its lock inside the posting; with Confere, an other
  // row reconciled meanwhile undoes the posting, as the amount's guard refuses
  // it while typing. An other row apportioned under the code has its shares
  // made again for the amount it took.
  void igualaParDoc(const QString& Grupo, const QString& Recno, bool Confere = false);
  // The columns of the entry Recno as stored now, held until the commit; a row
  // another workstation deleted meanwhile undoes the posting with its reason.
  void releLancamento(TZQuery& Q, const QString& Colunas, const QString& Recno);
  void preparaLog();
  // The typed date stored (an empty mask or no date: an empty one, with the
  // message for a text that is no date); true when a date was stored.
  bool poeDataDigitada(TField* Campo, const QString& Texto);
  // The apportionment of the entry just written, inside the save's transaction:
  // true when shares were made. LinhaAtual: the entry is the list's current row,
  // which takes the entry's new launch type and code.
  bool ratAutomatico(const QString& Recno, bool LinhaAtual = true);
  qint64 insereComId(const QString& Sql, const ParametrosSql& Parametros, qint64* Id = nullptr);
  void ligaDistribuicao();
  [[noreturn]] void recusaDistribuir(const QString& Texto, const QString& Campo, bool ComNome = true);
  bool preparaDistribuicao();
  [[noreturn]] void recusaCpr(const QString& Texto, const QString& Foco, const QString& Titulo = QStringLiteral("Atenção"),
                              const QString& Tipo = QStringLiteral("OK"));
  [[noreturn]] void recusaColunaCpr(const QString& Texto, const QString& Campo);
  QString perguntaCpr(const QString& Texto, const QString& Titulo = QStringLiteral("Responda-me"));
  bool existeCpr(const QString& Sql, const ParametrosSql& Parametros);
  QString primeiroCpr(const QString& Sql, const ParametrosSql& Parametros);
  QString textoCampo(const char* Campo) const;
  double valorCampo(const char* Campo) const;
  QDate dataCampo(const char* Campo) const;
  // Sets a field without its change guards and handlers (the rules' own stamps).
  void poeSemEventos(const char* Campo, const QVariant& Valor);
  QList<QVariant> copiaRegistro() const;
  void restauraRegistro(const QList<QVariant>& Valores);
  ResumoLancamento resumo() const;
  QString recusaTamanho() const;
  void cancelaERelista(const QString& Recno);
  bool conciliarLiberado() const { return !tela_ || tela_->ConciliarLiberado(); }

  bool semRegras_ = false;                 // the difference's closed options post without the rules
  std::function<void()> extra_;            // statements of the difference in the save's transaction
  std::optional<QString> anexadoGravado_;  // the entry's anexado as the save's own statements left it
  QList<std::pair<QString, QString>> logsPedidos_;  // log rows the command wants written with its post
  UltimaGravacao ultima_;
  bool semGuardaEdicao_ = false;           // the reconcile command edits without the edit guard
  bool exclusaoPelasRegras_ = false;

  TermosCliente termos(const QString& Cliente, const QString& Empresa);
  void defineCampos();
  void leAgregado(const ConsultasLista& C);

  const SessaoFinanceiro& sessao_;
  EstadoContas& estado_;
  TelaContas* tela_;
  QDate hoje_;
  QHash<QString, TermosCliente> termos_;  // the counterparties' terms, per list opening
  int gravados_ = 0;                      // rows kept in the list after a post
};
