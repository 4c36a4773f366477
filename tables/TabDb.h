#pragma once
// The lookup-table data module (TTabela): the generic dataset TabGen that the
// lookup-table screen points at any lookup table, the detail dataset AuxGen, the
// dedicated datasets of the tables that need their own, and the handlers that run
// on every insert, edit, post, cancel and delete: defaults of a new row, the rights
// to include and alter, the field-entry conversions, the write path that stores a
// row with its own statements and the after-post rename cascade (one posting), and
// the delete rules that refuse a row still in use.
//
// Each screen owns its data module and hands it the view of itself the handlers
// need (TelaTabela): the module never reaches a screen through a global, so a
// screen opened from within another disturbs nothing.
//
// Messages: title "Atenção", kind "OK", red, beginning with the logged user's
// nickname; a refusal focuses the screen's grid and ends the dataset operation
// silently (the row keeps its state).
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <memory>
#include <utility>

#include "common/SessaoPrograma.h"
#include "common/core/AlteracoesRegistro.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "tables/TabDbRegras.h"
#include "tables/TabDbRegrasPostagem.h"

class QWidget;
class TField;

// What the data module needs of the screen that owns it.
class TelaTabela {
public:
  virtual ~TelaTabela() = default;
  // Whether the button (BtIncluir, BtEditar, BtExcluir, BtIncluirAux) is visible
  // and enabled.
  virtual bool BotaoLiberado(const QString& Botao) const = 0;
  // The focus control of refusals: the main grid, or the detail grid.
  virtual QWidget* GradePrincipal() const = 0;
  virtual QWidget* GradeDetalhe() const = 0;
  // The memo of the detail row's long text (a survey question); nullptr without one.
  virtual QWidget* MemoDetalhe() const { return nullptr; }
  // Writes a panel of the status bar (0 the state, 3 cleared).
  virtual void EscreveStatus(int Painel, const QString& Texto) = 0;
  // Cancels any pending change of the grid's dataset (the cancel button).
  virtual void CancelaEdicao() = 0;
  // Selects the column of the field in the main grid, or in the detail grid.
  virtual void SelecionaColuna(const QString& Campo) = 0;
  virtual void SelecionaColunaDetalhe(const QString& Campo) { (void)Campo; }
  // The pick list of the main grid's column of the field (empty when the grid
  // shows another dataset or the field has no column there).
  virtual QStringList ListaDaColuna(const TField* Campo) const = 0;
  // Around the reload after a post: the grid lets go of its data source, then takes
  // it again with its titles and pick lists.
  virtual void DesligaGrade() = 0;
  virtual void ReligaGrade() = 0;
  // The rows changed (a save read them again, a row was deleted): a count the
  // screen shows is made again.
  virtual void RecontaRegistros() {}
  // The cursor reached another main row of the dataset; DetalheReaberto when its
  // detail rows were read again for it.
  virtual void LinhaMudou(TDataSet* Dados, bool DetalheReaberto) {
    (void)Dados;
    (void)DetalheReaberto;
  }
};

class TTabela {
public:
  // Sessao: the program's session the module works in (its shared database, its
  // user in the messages and the defaults, its workstation's work tables).
  explicit TTabela(SessaoPrograma Sessao, TelaTabela* Tela = nullptr);
  ~TTabela();
  TTabela(const TTabela&) = delete;
  TTabela& operator=(const TTabela&) = delete;

  void DefineTela(TelaTabela* Tela) { tela_ = Tela; }
  // The session the module works in; its owner may hand it another (a test, once
  // its user is logged in).
  const SessaoPrograma& Sessao() const { return sessao_; }
  void DefineSessao(SessaoPrograma Sessao) { sessao_ = std::move(Sessao); }

  // What the program loaded that the module's rules read, handed by the screen
  // when it opens: the companies the logged user may see (a kit's company is one
  // of them) and the number of built-in fast-food pictures of each kind (a new
  // picture row of an empty table numbers after them).
  QStringList EmpresasVisiveis;
  qsizetype FigurasGrupo = 0, FigurasAlimentos = 0;

  // The fiscal document whose child rows the screen edits (empty otherwise):
  // every stored child row is stamped with it.
  DonoDocumento Dono;
  // The order of the accounts of a result centre (a column of prisec, or the
  // calculated accounting code), set by the screen's detail titles.
  QString OrdemDetalhe = QStringLiteral("secundario");

  TZQuery TabGen;
  TZQuery AuxGen;
  // The account-plan items of a result centre (prisec), the detail of ccustop.
  TZQuery AuxPrisec;
  TDataSource DsTabGen{&TabGen};
  TDataSource DsAuxGen{&AuxGen};
  TDataSource DsAuxPriSec{&AuxPrisec};

  // A dedicated dataset by its name (Departamento, Rateio, ccustop, TabelaSalario
  // ...), made on first use with "select * from " + the name in lower case (and
  // Ordem when given), the standard handlers bound; its data source beside it.
  // A set kept in another table (a workstation's work table) names it and its
  // connection: the fields are declared from that table's columns.
  TZQuery* Dedicado(const QString& Nome, const QString& Ordem = QString(), TZConnection* Conexao = nullptr,
                    const QString& Tabela = QString());
  TDataSource* FonteDedicado(const QString& Nome);

  // The table a generic dataset shows: the table of its statement.
  static QString TabelaDe(const TDataSet* Dados);

  // ---- Handlers (bound to TabGen and the dedicated datasets)
  void AntesIncluir(TDataSet* Dados);
  void AborteInclusao(TDataSet* Dados);
  void Inserir(TDataSet* Dados);
  void AntesEditar(TDataSet* Dados);
  void Alterar(TDataSet* Dados);
  void Cancel(TDataSet* Dados);
  void AntesGravar(TDataSet* Dados);
  void Gravado(TDataSet* Dados);
  void AntesExcluir(TDataSet* Dados);
  // Before the cursor moves: the detail row being typed posted, the status
  // panels cleared.
  void Scroll(TDataSet* Dados);
  // After it moved: the detail rows of the current main row (price-table
  // products, kit lines, survey questions, the accounts of a result centre, the
  // union's programme rows).
  void CarregaDetalhe(TDataSet* Dados);
  // Posts the detail row being typed (its checks; a refusal propagates).
  void GravaDetalhes();
  // The calculated fields of a row: names, descriptions, costs and markers read
  // from other tables for every row shown (nothing kept between rows).
  void CalcFieldGenerico(TDataSet* Dados);
  // The detail rows follow the rights of their own buttons (BtIncluirAux,
  // BtAlterarAux, BtExcluirAux) at the dataset, whatever starts the change: a
  // key typed into the grid, a button or a call.
  void AuxAntesIncluir(TDataSet* Dados);
  void AuxAntesEditar(TDataSet* Dados);
  void AuxConfereExclusao(TDataSet* Dados);
  // The values a new detail row takes from its main row (AuxGen and AuxPrisec).
  void AuxDepoisIncluir(TDataSet* Dados);
  void AuxAntesGravar(TDataSet* Dados);
  // Deletes the current AuxGen row and runs its after-post rules (the kit's cost)
  // in one posting; a failure shows its message and keeps the row.
  void AuxAntesExcluir(TDataSet* Dados);
  // After a detail row is deleted: the kit row shows its new cost.
  void AuxDepoisExcluir(TDataSet* Dados);
  // Clears the kept description of an edited result centre or health plan.
  void Deletado();
  // Clears a table's previous-value slot.
  void LimparVar(const QString& Tabela);
  // The previous value kept for a table ("" when none).
  QString Vaga(const QString& Tabela) const { return vagas_.value(Tabela); }

  // ---- Field-entry handlers (OnSetText), bound by the screen to TabGen's fields
  void Maiusculas(TField* Campo, const QString& Texto);
  void FirstUpper(TField* Campo, const QString& Texto);
  void PriMaiuscula(TField* Campo, const QString& Texto);
  void SemApostrofo(TField* Campo, const QString& Texto);
  void BrancoNao(TField* Campo, const QString& Texto);
  void ReadOnly(TField* Campo, const QString& Texto);
  void Numerico(TField* Campo, const QString& Texto);
  void BombanomeSetText(TField* Campo, const QString& Texto);
  void ForcaDecimal(TField* Campo, const QString& Texto);
  void DataValida(TField* Campo, const QString& Texto);
  void DataHoraValida(TField* Campo, const QString& Texto);
  void UseF3(TField* Campo, const QString& Texto);
  void ExigePickup(TField* Campo, const QString& Texto);
  void KitVALORSetText(TField* Campo, const QString& Texto);

  // ---- Validators (OnValidate, OnChange) of TabGen's fields
  void TribPisCofinsValorValidate(TField* Campo);  // valorpis, aliquotapis, valorcofins, aliquotacofins
  void TribPisCofinsisentoValidate(TField* Campo);
  void contaativaChange(TField* Campo);               // Ativa and AtivaVendas of conta
  void KitPrimaCODIGOPRODUTOValidate(TField* Campo);  // CodigoProduto of kitprima and kitprocesso

  // ---- Validators of the dedicated datasets' fields (bound when they are declared)
  void ConvenioINDICERELACIONADOValidate(TField* Campo);
  void ConvenioTABELAPROCEDIMENTOValidate(TField* Campo);
  void Sint60AEMPRESAValidate(TField* Campo);
  void KitCODIGOPRODUTOValidate(TField* Campo);
  void KittipoprecoValidate(TField* Campo);
  void KitVALORValidate(TField* Campo);
  void PetVacinaid_estoqueValidate(TField* Campo);

  // Binds the validators above to the fields of TabGen for the table it shows
  // (after it is opened).
  void LigaValidadores();

private:
  void ligaEventos(TZQuery* Dados);
  // The persistent fields of a dedicated dataset, declared before it opens.
  void declaraCampos(TZQuery* Dados, const QString& Nome, const QString& Tabela, TZConnection* Conexao = nullptr);
  void aplicaPadroes(TDataSet* Dados, const QString& Tabela, const std::vector<PadraoCampo>& Padroes);
  void status(int Painel, const QString& Texto);
  // The before-post rules of the row's table (Nome), in the main or detail grid.
  void regrasAntesGravar(TDataSet* Dados, const QString& Nome, bool Detalhe, TDataSet* Principal);
  QWidget* grade() const;
  [[noreturn]] void recusa(const QString& Texto, QWidget* Foco = nullptr, const QString& Tipo = QStringLiteral("OK"));
  // A typed value that names nothing: the field emptied, its column selected, the
  // entry refused.
  [[noreturn]] void recusaEsvaziando(TField* Campo, const QString& Texto, const QString& Tipo = QStringLiteral("OK"));
  void aviso(const QString& Texto);
  bool liberado(const QString& Botao) const;
  // The write path: the row, its after-post rules, one posting; then the reload.
  void grava(TZQuery* Dados, const QString& Tabela, bool Generico);
  void recarrega(TZQuery* Dados, const QString& Recno);
  // The kit rules of a posted or deleted AuxGen row (inside the posting), and what
  // the kit row shows once the posting is stored.
  void regrasKit(const QString& Tabela);
  void acompanhaKit();
  // The rename cascade of a TabGen table (inside the posting).
  void renomeia(const QString& Tabela);
  // The statements of a cascade with their progress texts.
  void executaPassos(const std::vector<PassoRenomeia>& Passos, const QString& Antigo, const QString& Novo);
  // The same for a row Dados kept per company (table Tabela, its name in
  // Coluna, its number in ColunaId: a chart account, a result centre, a bank
  // account): each table follows in the row's company only, the centre x plan
  // pairings by the row's number.
  void executaPassosDaEmpresa(const std::vector<PassoRenomeia>& Passos, TDataSet* Dados, const char* Tabela,
                              const char* Coluna, const char* ColunaId, const QString& Antigo, const QString& Novo);
  // After the posting: the fuel price question.
  // The checks before a TabGen row is deleted, and the statements that go with it.
  void regrasExclusao(const QString& Tabela, QStringList& Extras);
  // Whether a use the delete rules look for names Dados's row (stored in
  // Tabela) now, read with locking reads inside the delete's posting.
  bool usadoSobTrava(TZQuery* Dados, const QString& Tabela) const;
  // Refuses the delete of a result centre (ccustop) used in the chart of
  // accounts or in a payable, receivable or commission.
  void regrasExclusaoCentro(TZQuery* Dados);
  // Refuses the delete of Dados's row when the row stored in Tabela is gone or
  // no longer holds what the list read in a column the delete rules read
  // (renamed at another workstation, its uses following the new name): the
  // rules would look for the old one. Trava: the row read under lock, inside
  // the delete's posting.
  void confereLinhaAExcluir(TZQuery* Dados, const QString& Tabela, bool Trava = false);
  QString lugarEmContas(const QString& Coluna, const QString& Valor) const;

  SessaoPrograma sessao_;
  TelaTabela* tela_ = nullptr;
  QHash<QString, QString> vagas_;
  QString mantida_;  // the description of the Convenio or ccustop row being edited
  // The renamed key as stored when the save runs, read under the row's lock
  // (another workstation may have renamed the row since the edit began): where
  // the cascade starts; empty when there is nothing to carry.
  QString chaveGravada_;
  // The counters of the table (ContadoresDaTabela) the record changed since it
  // was read: as read and as typed.
  static ColunasAlteradas contadoresDigitados(TZQuery* Dados, const QString& Tabela);
  QString chaveGravada(TZQuery* Dados, const QString& Tabela, const QString& Recno) const;
  // The company of the renamed row as stored when the save runs (read under the
  // same lock): the rows that named the row are that company's, also when the
  // same edit moved the row to another company. None for a table without one.
  std::optional<QString> empresaGravada_;
  std::optional<QString> empresaGravada(TZQuery* Dados, const QString& Tabela, const QString& Recno) const;
  // The company whose rows a rename cascade follows: the stored one, else the row's.
  QString empresaDaCascata(TDataSet* Dados) const;
  // The keys the last row's rules found free, and the rows it names that they
  // found, read again in its write's posting.
  QList<ChaveLivreTabela> chavesLivres_;
  QList<ChaveLivreTabela> referencias_;
  std::map<QString, std::unique_ptr<TZQuery>> dedicados_;
  std::map<QString, std::unique_ptr<TDataSource>> fontes_;
  bool auxPrisecDeclarado_ = false;
  // The kit whose cost changed in the last posting: its table and recno.
  QString kitTabela_, kitRecno_;
};

// The name as it may stand in a statement: letters, digits and "_" only; any
// other text raises EKvErro (a table name read from data never reaches SQL
// unchecked).
QString NomeTabelaSeguro(const QString& Nome);

