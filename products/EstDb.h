#pragma once
// The product data module (TEstoqueArquivos): the datasets of the product register
// (the product record, its grid cells, related units, hourly prices, quotations,
// commissions, picture and online-store columns, the natures list) and the rules
// that run when a product is inserted, edited, saved, deleted or scrolled to.
//
// The screen that owns the module hands it the view of itself the rules need
// (TelaEstoque): the module never reaches a screen through a global, so it runs
// and is tested without a window.
//
// Messages: title "Atenção", beginning with the logged user's nickname; a refusal
// focuses the control named and ends the dataset operation silently.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "common/SessaoPrograma.h"

class QWidget;

// What the data module needs of the product register screen.
class TelaEstoque {
public:
  virtual ~TelaEstoque() = default;
  // Whether the button (BtIncluir, BtAlterar, BtFiltro) is visible and enabled.
  virtual bool BotaoLiberado(const QString& Botao) const = 0;
  // Whether the screen's product filter is active, and its condition (a text
  // beginning with " where ", empty for none).
  virtual bool FiltroAtivo() const = 0;
  virtual QString CondicaoFiltro() const = 0;
  // A control by its name (DbgEstoque, DbgGradeNovo, DbgEstoqueUnidade,
  // DbgPrecoHora, DbgComissao, the edits): the focus of a refusal.
  virtual QWidget* Controle(const QString& Nome) const = 0;
  // Whether the keyboard is in the product list (the list or a cell's editor).
  virtual bool DigitandoNaLista() const { return false; }
  // Puts the focus on the named control (without a message).
  virtual void Foca(const QString& Nome) = 0;
  // Selects the column of the field in the named grid.
  virtual void SelecionaColuna(const QString& Grade, const QString& Campo) = 0;
  // Writes a panel of the status bar (0 the state, 1 the kind legend, 2 warnings).
  virtual void EscreveStatus(int Painel, const QString& Texto) = 0;
  // The object name of the page shown (PgGrade, PgFoto ...).
  virtual QString PaginaAtual() const = 0;
  // The screen's own reactions to a scroll: the page change and the picture of
  // page "8 - Brisvel".
  virtual void PaginaChange() = 0;
  virtual void ColocaImagem(int Numero) = 0;
  // The picture file of the product in focus, after its picture row was read
  // again on page "5 - Foto".
  virtual void MostraFotoArquivo() {}
  // The busy cursor on or off.
  virtual void Ocupado(bool Sim) = 0;
  // Shows a page of the page control (PgComplemento, PgFiscal, PgNfce ...).
  virtual void MostraPagina(const QString& Pagina) = 0;
  // The companies of the company list CbEmpresaEstoque, and whether the column
  // empresabaixa is shown.
  virtual QStringList EmpresasListadas() const = 0;
  virtual bool EmpresaBaixaVisivel() const = 0;
  // Whether the edit in progress was started by the screen itself (its alter
  // button, its label batches): no confirmation is asked then.
  virtual bool EdicaoDaTela() const = 0;
  // Whether the screen is enabled.
  virtual bool Habilitada() const = 0;
  // The product count of the caption changed by Delta; the new count.
  virtual int MudaContagem(int Delta) = 0;
  virtual void EscreveTitulo(const QString& Titulo) = 0;
};

// The stock routines the rules call, handed in by the screen that creates the
// module (they live on a higher rung): the raw-material cost of the kits that use
// a product, and the description of a tax situation code ("x-..." when missing).
struct ServicosEstoque {
  std::function<bool(const QString& EmpresaBaixa, const QString& Codigo, double Custo)> AtualizaCustoKitPrima;
  std::function<QString(const QString& Empresa, const QString& Codigo)> DescricaoTributo;
  // Whether the tax code is registered, read under a shared lock on the
  // connection inside the save's posting (none: not read again).
  std::function<bool(TZConnection* Rede, const QString& Codigo)> TributoNoLancamento;
  // The balance of a grid cell by its recno.
  std::function<double(const QString& IdGrade)> SaldoGrade;
  // The companies the user sees, as they are when a save runs (none: no group
  // is carried across companies).
  std::function<QStringList()> EmpresasVisiveis;
  // Whether the user at the keyboard holds a right, asked at each check (a
  // register left open while another user logs in asks his); none: the rights
  // of the module's session.
  std::function<bool(const QString& Chave)> TemDireito;
};

// The module works in the session it is made with: its datasets and lookups on
// the session's shared database, its messages and log rows naming its user, its
// company as the default and its workstation's work table. (The rights are the
// user's at the keyboard, read at each check: ServicosEstoque::TemDireito.)
class TEstoqueArquivos {
  // First: the datasets are made on its connection.
  SessaoPrograma sessao_;

public:
  explicit TEstoqueArquivos(const SessaoPrograma& Sessao, TelaEstoque* Tela = nullptr, ServicosEstoque Servicos = {});
  ~TEstoqueArquivos();
  TEstoqueArquivos(const TEstoqueArquivos&) = delete;
  TEstoqueArquivos& operator=(const TEstoqueArquivos&) = delete;

  TZQuery Estoque;
  TZQuery Natureza;
  TZQuery Cotacao;
  TZQuery VendedorCom;
  TZQuery EstoqueImagem;
  TZQuery GradeNovo;
  TZQuery EstUnidade;
  TZQuery PrecoHora;
  TZQuery EstoqueLoja;
  TDataSource DsEstoque{&Estoque};
  TDataSource DsNatureza{&Natureza};
  TDataSource DsCotacao{&Cotacao};
  TDataSource DsVendedorCom{&VendedorCom};
  TDataSource DsEstoqueImagem{&EstoqueImagem};
  TDataSource DsGradeNovo{&GradeNovo};
  TDataSource DsEstUnidade{&EstUnidade};
  TDataSource DsPrecoHora{&PrecoHora};
  TDataSource DsEstoqueLoja{&EstoqueLoja};

  // Settings read once at creation.
  struct Opcoes {
    bool NcmObrigatorio = false, CstObrigatorio = false, PisCofinsObrigatorio = false, CfopSaidaObrigatorio = false,
         CfopEntradaObrigatorio = false, NaoSincronizarPreco = false, SincronizarPeso = false, SincronizarTipo = false,
         SincronizarUnidade = false, SincronizarDetalhada = false, SincronizarLocalizacao = false,
         SincronizarGrupo = false, SincronizarSubgrupo = false, SincronizarNcm = false, SincronizarFornecedor = false,
         LucroIpi = false, AlterarDetalhada = false;
  };
  Opcoes Config;
  // Whether grids are in use: set unless table grade exists and has no row.
  bool GradesEmUso = false;

  // ---- Detail loaders: each opens its dataset on the current product.
  void MontaGrade();
  void MontaEstoqueUnidade();
  void MontaPrecoHora();
  void MontaCotacao();
  void MontaComissao();
  // The pick list of the hourly prices' weekday column.
  static QStringList DiasDaSemana();

  // ---- New products
  // The next free numeric code of the company, with leading zeros to the width
  // of the company's codes (kept for the save's width question).
  QString SugerirCodigoProduto(const QString& Empresa);
  // Copies the default charge percentages of configsped into the product; once
  // they were found all zero, later calls copy nothing.
  void IncluirImpostos();
  // The width of the company's numeric codes found by the last suggestion (0
  // until a code was suggested).
  int LarguraCodigo() const { return largura_; }

  // ---- Handlers of the product dataset
  void AborteInclusao(TDataSet* Dados);
  void EstoqueBeforeInsert(TDataSet* Dados);
  void EstoqueAfterInsert(TDataSet* Dados);
  void EstoqueAfterScroll(TDataSet* Dados);
  // A picture or store row left in edit (a pasted picture, a changed store flag)
  // is stored before the row is read again for another product.
  void GravaFotoELojaPendentes();
  void EstoqueAfterEdit(TDataSet* Dados);
  void EstoqueAfterCancel(TDataSet* Dados);
  void Gravado(TDataSet* Dados);
  void EstoqueBeforeEdit(TDataSet* Dados);
  void EstoqueBeforePost(TDataSet* Dados);
  void EstoqueBeforeDelete(TDataSet* Dados);
  void EstoqueAfterDelete(TDataSet* Dados);
  // Carries a saved change into the tables that copy the product (runs inside the
  // save's posting).
  // The propagation of the saved change, inside the save's posting: it reads the
  // snapshot and the changed flags and leaves them as they are, so a posting that
  // fails or runs again carries the same change.
  void AposGravar();
  // The questions of the group's prices and tax codes, asked before the posting
  // takes its locks: the assignments the user agreed to.
  QStringList PerguntaGrupo();
  // Once the posting is committed: the snapshot and the flags are cleared.
  void DepoisDeGravar();
  // Clears the changed flags and the snapshot's code and description.
  void ResetarVariaveis();

  // The values of the product when its edit began.
  struct Instantaneo {
    QString Codigo, Descricao, Unidade, Tipo, Peso, Localizacao, Detalhada, Fornecedor, Grupo, Subgrupo, Ncm;
  };
  const Instantaneo& Antes() const { return antes_; }
  // Which prices and tax codes the user changed since the last save.
  struct Alterados {
    bool Custo = false, Compra = false, Venda = false, Promocao = false, PromocaoRevenda = false, Revenda = false,
         Minimo = false, CustoMedio = false, Tributaria = false, TributariaConsumidor = false;
  };
  Alterados Mudou;
  // Entry of the code and the barcode, and the locked code.
  void EstoqueCODIGOSetText(TField* Campo, const QString& Texto);
  void EstoqueCODIGOValidate(TField* Campo);
  void EstoqueCODIGOFORNECEDORSetText(TField* Campo, const QString& Texto);
  void AlteracaoBloqueada(TField* Campo, const QString& Texto);

  // Field entry rules (bound to the fields each time the list opens).
  void EstoqueATIVOSetText(TField* Campo, const QString& Texto);
  void EstoquePRECOVENDAValidate(TField* Campo);
  void AlteracaoValidateNegada(TField* Campo);
  void EstoqueCalcFields(TDataSet* Dados);
  // The sale price of a margin over the larger of cost and purchase price (with
  // EstoqueLucroIpi the margin times the IPI rate is added), and the margin of a
  // price over a base; both rounded to two decimals.
  static double PrecoPelaMargem(double Custo, double Compra, double Margem, double Ipi, bool LucroIpi);
  static double MargemSobre(double Preco, double Base);
  // Whether a typed text is a date, or a date and time (dd/mm/yyyy [hh:mm[:ss]]).
  static bool DataDigitadaValida(const QString& Texto);

  // ---- Grid cells
  void GradeCalcFields(TDataSet* Dados);
  void GradeNovoBeforeInsert(TDataSet* Dados);
  void GradeInserir(TDataSet* Dados);
  void GradeNovoBeforeEdit(TDataSet* Dados);
  void GradeGravar(TDataSet* Dados);
  void GradeNovoBeforeDelete(TDataSet* Dados);

  // ---- Related units, hourly prices, quotations
  void CotacaoBeforeInsert(TDataSet* Dados);
  void EstUnidadeAfterInsert(TDataSet* Dados);
  void EstUnidadeBeforeEdit(TDataSet* Dados);
  void EstUnidadeCalcFields(TDataSet* Dados);
  void EstUnidadeBeforePost(TDataSet* Dados);
  void HoraValida(TField* Campo, const QString& Texto);
  void PrecoHoraBeforePost(TDataSet* Dados);
  void CotacaoAfterInsert(TDataSet* Dados);
  // The calculated values of a related unit: the balance in that unit and its
  // cost and average cost (none when they do not apply).
  struct UnidadeRelacionada {
    std::optional<double> Saldo, Custo, CustoMedio;
  };
  static UnidadeRelacionada CalculaUnidade(double Saldo, double Qtde, double Custo, double CustoMedio);
  // Weekday "1" (Sunday) to "7" by its name (empty for any other text), and back
  // ("Definir" for any other value).
  static QString DiaDaSemana(const QString& Nome);
  static QString NomeDoDia(const QString& Dia);

  // The kind legend and warning of status panels 1 and 2 for a product.
  struct Legenda {
    QString Tipo, Aviso;
  };
  static Legenda LegendaDoProduto(const QString& Tipo, const QString& Ativo, double Saldo, double Minimo,
                                  const QString& Empresa, const QString& EmpresaPadrao);

  const SessaoPrograma& Sessao() const { return sessao_; }
  // Another session from now on (the screen's company changed).
  void DefineSessao(const SessaoPrograma& Sessao) { sessao_ = Sessao; }

private:
  TZConnection* rede() const { return sessao_.Rede; }
  bool temDireito(const QString& Chave) const;
  // The busy cursor while a long handler runs.
  class CursorOcupado {
  public:
    explicit CursorOcupado(TelaEstoque* Tela) : tela_(Tela) {
      if (tela_) tela_->Ocupado(true);
    }
    ~CursorOcupado() {
      if (tela_) tela_->Ocupado(false);
    }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;

  private:
    TelaEstoque* tela_;
  };

  void status(int Painel, const QString& Texto);
  QWidget* controle(const QString& Nome) const;
  bool liberado(const QString& Botao) const;
  [[noreturn]] void recusa(const QString& Texto, const QString& Foco = QStringLiteral("DbgEstoque"),
                           const QString& Tipo = QStringLiteral("ERRO"));
  QString campo(const char* Nome) const;
  // Looks up a product of the record's company whose Coluna equals Valor: its
  // recno, empty when none.
  QString produtoCom(const char* Coluna, const QString& Valor) const;
  void atualizaGradesEmUso();
  void ligaCampos();
  void limitaTextos();
  void declaraDetalhes();
  void gravaProdutoPendente();
  void gravaDetalheConferido(TZQuery* Dados, const QString& Tabela, const QString& Grade,
                             const std::function<QString(bool Trava)>& Recusa);
  QString textoDaCelula() const;
  void declaraCalculados();
  static const std::vector<std::pair<const char*, const char*>>& impostosCalculados();
  double precoDaMargem() const;
  void precoDigitado(TField* Campo, const QString& Texto, const char* Edit, const char* Direito2,
                     bool Alterados::*Flag);
  void mostraPagina(const QString& Pagina);
  void selecionaColuna(const QString& Campo);
  // The checks of the save, in order; the first that fails refuses the post.
  void validaGravacao(bool Inserindo);
  // Reopens the list positioned on the written record.
  void recarrega(const QString& Recno);

  TelaEstoque* tela_;
  ServicosEstoque servicos_;
  Instantaneo antes_;
  // A supervisor released the deactivation of a product with stock in this edit.
  bool desativacaoLiberada_ = false;
  QString empresaGravada_, codigoGravado_, descricaoGravada_;
  // The code, description and unit the other tables copy, as stored when the
  // save runs (read under the row's lock): where a change the user made
  // follows from; empty when there is nothing to carry. CodigoLinha: the code
  // the row holds once written (the typed one, or the stored one when the user
  // left it and another workstation changed it), by which the copies of the
  // description and unit are found.
  struct Cascata {
    QString Codigo, Descricao, Unidade, CodigoLinha;
  };
  Cascata cascata_;
  QStringList respostasGrupo_;  // the group's assignments answered before the posting
  QString empresaInicio_;
  int largura_ = 0;
  bool impostosVazios_ = false;
  // Whether the first edit of a related unit or an hourly price was confirmed.
  bool unidadeConfirmada_ = false, precoHoraConfirmado_ = false;
};
