#pragma once
// The product register "Cadastro de Estoque" (TEstoqueCadastro): the product
// list as an editable grid over the product data module's dataset, the detail
// tabs of the product in focus below it, and the toolbar that includes, alters,
// saves, cancels and deletes on the dataset of the active tab.
//
// The screen creates the product data module (products/EstDb.h) and hands it
// the view of itself the module's rules need (TelaEstoque) and the stock
// routines they call; the module lives exactly as long as the screen. One
// screen is open at a time (EstoqueCadastro); AbreCadastroEstoque brings it up
// or opens a new one.
//
// The rules without widgets are in products/EstCadRegras.h.
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "products/EstGradeAutoRegras.h"
#include "platform/gui/KvForm.h"
#include "products/EstCadFiltro.h"
#include "products/EstCadFormulas.h"
#include "products/EstDb.h"
#include "products/gui/ui_EstCad.h"

class TColumn;
class QListWidgetItem;
struct PrecoParaGravar;

class TEstoqueCadastro : public TForm, public Ui::TEstoqueCadastro, public TelaEstoque {
  Q_OBJECT
public:
  explicit TEstoqueCadastro(QWidget* owner = nullptr);
  ~TEstoqueCadastro() override;

  // The product data module; it lives as long as the screen.
  std::unique_ptr<TEstoqueArquivos> Arquivos;
  // The dataset the include, delete and cancel act on: the product list, or the
  // dataset of the detail tab in front.
  TDataSet* TabelaAtiva = nullptr;
  // Whether the screen may close: asked when a row being typed holds changes
  // not saved yet (cancelled on "SIM").
  bool PodeFechar();
  // The column that orders a filtered list, and the grid column whose title is
  // highlighted.
  QString ColunaOrdem = QStringLiteral("Codigo");
  int ColunaDestaque = 1;
  // The number of products of the register (the caption's count).
  int Contagem = 0;
  // Import mode: the caller opens the record in edit, edits need no
  // confirmation and leaving with a pending edit asks first.
  bool ModoImportacao = false;
  // The window brought back to the front, maximised, when the screen goes.
  QPointer<TForm> JanelaRetorno;

  void FormCreate(QObject* Sender);
  void AssimilaConfiguracao();
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormDestroy(QObject* Sender);

  // ---- Toolbar
  void BtIncluirClick(QObject* Sender);
  void BtAlterarClick(QObject* Sender);
  void BtGravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void SairClick(QObject* Sender);
  void BtCalendarioClick(QObject* Sender);
  void BtCalculadoraClick(QObject* Sender);

  // ---- Keys, drop-down lists, grid colours and lookups (EstCad_Teclas.cpp)
  void AtalhoPress(QObject* Sender, QChar& Key);
  void AtalhoDown(QObject* Sender, int& Key, TShiftState Shift);
  // Entering a coded field drops its list of codes under it.
  void CorEntrada(QObject* Sender);
  void DbgEstoqueDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, unsigned State);
  void DbgDetalheDrawColumnCell(TDBGrid* Grade, const QRect& Rect, int DataCol, TColumn* Column, unsigned State);
  void DbgEstoqueTitleClick(TColumn* Column);
  // A label with a table behind it opens the table.
  void RotuloClick(QObject* Sender);
  void LbCestClick(QObject* Sender);
  void LbNcmClick(QObject* Sender);
  void LbVendaClick(QObject* Sender);
  void BtReferenciaClick(QObject* Sender);
  void BtSerieClick(QObject* Sender);
  // The tax situation (of the consumer with LbTributariaConsumidor) picked from
  // the company's situations.
  void LbSituacaoTributariaClick(QObject* Sender);
  // "Clonar Produto ( Alt + N )": the clone window over the list.
  void BtEstoqueClonarClick(QObject* Sender);
  void CapturarFotoClick(QObject* Sender);
  void CapturarFoto1Click(QObject* Sender);
  void AdicionarImagemClick(QObject* Sender);
  void ImLocArqClick(QObject* Sender);
  void ImLocalFotoClick(QObject* Sender);
  void ImCapturarGoogleClick(QObject* Sender);
  // "Click para ver a foto em tamanho maior": the picture file in the viewer.
  void ImFotoProdutoClick(QObject* Sender);
  // "Expandir imagem": the store's picture address in the picture and web page viewer.
  // The store's picture at its address on the web picture tab.
  void mostraFotoWeb(const QString& Endereco);
  void NewExpandirClick(QObject* Sender);
  // The folder setting of the picture files (configgeral.CaminhoFotoEstoque),
  // read once when the screen is made.
  QString CaminhoFoto;
  void ImagemFastSelectItem(QListWidgetItem* Item);
  void BtLimparImagemClick(QObject* Sender);
  void CbAtivoEcommerceChange(QObject* Sender);
  void CbDestaqueEcommerceChange(QObject* Sender);
  void ImOculosDescricaoEcomerceClick(QObject* Sender);
  void ImLocLimparClick(QObject* Sender);
  void BtContarProdutoClick(QObject* Sender);
  // The captions of the tax labels from the tax settings, the first time the
  // tab "Impostos / custos" comes to the front.
  void CarregaLabelImposto();

  // ---- Price formulas (EstCad_Formulas.cpp)
  void CalcularPreco1Click(QObject* Sender);
  void BtFormulaClick(QObject* Sender);
  void CalcularPreco2Click(QObject* Sender);
  void FormulaPersonalizadaClick(QObject* Sender);
  void LbCustoMedioClick(QObject* Sender);
  // Salva: pressed on its own button (the formulas are saved first).
  bool TestarFormulaClick(bool Salva);
  void TestarFormulaProClick(bool Salva);
  void TestarFormulaProRevClick(bool Salva);
  void GravarFormulaClick(QObject* Sender);
  ValoresPreco ValoresDoProduto() const;

  // ---- Product filter (EstCad_Filtro.cpp)
  QString ResumoFiltro;
  void DefineCondicaoFiltro(const QString& Condicao);
  void BtFiltroClick(QObject* Sender);
  // Applies the filter; Fecha closes the panel, Imprime prints the listing.
  void FiltroSigaClick(bool Fecha, bool Imprime);
  void CancelaFiltroClick(QObject* Sender);
  // The print button: the stock listings over the list's query and filter, the
  // register minimised while they are open.
  void DefineImprimir();
  void LimpaCamposClick(QObject* Sender);
  void FornecedorFiltroKeyPress(QObject* Sender, QChar& Key);
  void FornecedorFiltroKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void ImEmpresaEstoqueClick(QObject* Sender);
  void SaidaObjetosClick(QObject* Sender);
  void Btx1Click(QObject* Sender);
  void CapturaClick(QObject* Sender);
  void TesteData(QObject* Sender);
  ValoresFiltro ValoresDoFiltro() const;

  // ---- The product grid's focus
  void DbgEstoqueEnter(QObject* Sender);
  void DbgEstoqueExit(QObject* Sender);

  // ---- What the data module asks of the screen
  bool BotaoLiberado(const QString& Botao) const override;
  bool FiltroAtivo() const override;
  // The products the list shows (its rows as filtered for the user's
  // companies), read without moving the list.
  QList<ProdutoGradeAuto> ProdutosListados();
  QString CondicaoFiltro() const override;
  QWidget* Controle(const QString& Nome) const override;
  bool DigitandoNaLista() const override;
  void Foca(const QString& Nome) override;
  void SelecionaColuna(const QString& Grade, const QString& Campo) override;
  void EscreveStatus(int Painel, const QString& Texto) override;
  QString PaginaAtual() const override;
  // The tab change: the active dataset and the detail of the tab in front;
  // related units and hourly prices save the product first.
  void PaginaChange() override;
  void ColocaImagem(int Numero) override;
  void MostraFotoArquivo() override { carregaFotoArquivo(); }
  void Ocupado(bool Sim) override;
  void MostraPagina(const QString& Pagina) override;
  QStringList EmpresasListadas() const override;
  bool EmpresaBaixaVisivel() const override;
  bool EdicaoDaTela() const override;
  bool Habilitada() const override;
  int MudaContagem(int Delta) override;
  void EscreveTitulo(const QString& Titulo) override;

private:
  // The validations of the product fields by the user's rights and settings;
  // after every open of the list.
  void aplicaRegrasDosCampos();
  void ligaFerramentas();
  void ligaClone();
  void ligaEtiquetas();
  void BtCodigoBarraClick(QObject* Sender);
  // ---- Pictures and online-store fields
  void ligaFotos();
  // The picture or store tab shown: its row of the product in focus.
  void mostraFotos();
  void carregaFotoArquivo();
  QString recnoFoto() const;
  void limpaFotoProduto(const QString& Coluna);
  // The product saved, then a picture file copied under its record number.
  bool copiaFotoDoRegistro();
  void aplicaLoja(const QList<std::pair<QString, QString>>& Campos);
  // Drops the code list of a coded field under it (on entry, or by F3).
  void mostraLista(QLineEdit* Campo, bool PorF3);
  void ligaFiltro();
  // The button's pictures from the module's button folder, where installed.
  void carregaFiguraBotao(TImageGen* Botao, const QString& Figura);
  // The filter button's hint and picture for a filter on or off.
  void marcaFiltro(bool Ativo);
  void ligaFormulas();
  // Runs a fixed calculation on the product record with its price rules
  // suspended.
  void calculaPrecos(PrecosCalculados (*Calculo)(const ValoresPreco&));
  // Posts the record being edited; a refused post stays in edit and stops.
  void gravaPendente();
  // True, with the refusal shown, when a stored product's prices are to be
  // written by a user without the right to alter it.
  bool recusaSemDireitoDeAlterar() const;
  // The prices a formula made written into the current product; a refusal of
  // the server, or the product deleted at another workstation meanwhile, is told.
  void gravaPrecosDaFormula(const QList<PrecoParaGravar>& Precos);
  // Reopens the product list on the statement and goes back to the product.
  void reabreLista(const QString& Sql, const QString& Recno = QString());
  bool marcandoEmpresas_ = true;
  // The filter panel dragged by its title with the left button: the mouse's
  // screen position less the panel's position when it was taken.
  std::optional<QPoint> pegaFiltro_;
  bool rotulosImpostoCarregados_ = false;
  void mostraAbas();
  void ligaControles();
  void desligaControles();
  TDataSet* dadosDaAba(int Dados);
  QStringList nomesPrecos_;
  int paginaAnterior_ = 0;
  int tagAlterar_ = 0;
  bool mudandoPagina_ = false;
};

// The open register (nullptr when none is open).
extern TEstoqueCadastro* EstoqueCadastro;

// The viewer that shows a product's picture enlarged (the maintenance
// subsystem's picture viewer), installed by the program; until then a click on
// the picture does nothing.
using VisualizadorFotoProduto = std::function<void(const QImage& Foto, const QString& Titulo)>;
void DefineVisualizadorFotoProduto(VisualizadorFotoProduto Visualizador);

// Opens the product register: an open one comes to the front maximised,
// otherwise a new one is created and shown without waiting. JanelaRetorno (the
// menu's main form, which the caller minimises) comes back to the front when
// the register goes.
void AbreCadastroEstoque(TForm* JanelaRetorno = nullptr);
// The till screens' detailed search: an open register is brought up, else a new
// one is shown modally and the call returns when it closes.
void AbreCadastroEstoqueModal(TForm* JanelaRetorno = nullptr);
// The register modal on one product row (its recno), with the filter that shows
// it and the fiscal page in front.
void AbreCadastroEstoqueNoRegistro(const QString& Registro);

// The stock listings screen the print button opens (the reports install it):
// the list's query, its readable filter and its order column. Without it the
// button stays disabled.
using ImpressaoCadastroEstoque =
    std::function<void(const QString& Consulta, const QString& Filtro, const QString& Ordem)>;
void DefineImpressaoCadastroEstoque(ImpressaoCadastroEstoque f);
bool ImpressaoCadastroEstoqueInstalada();
