#pragma once
// The lookup-table screen "Acesso a tabelas" (TTabelasAdmin): one grid over the
// table an opener points it at, the toolbar that inserts, alters, saves, cancels,
// deletes and refreshes rows within the user's rights, and the keys of the grid.
// A caller creates the screen and calls exactly one opener Editar<Tabela>; the
// opener resets the screen, enables its buttons from the rights, points a dataset
// of the screen's own data module (TTabela) at its table and shows it, modally for
// "M". Closing frees the screen and its data module.
//
// The rules (the openers' catalogue, captions, sizes) are in tables/TabelasRegras.h;
// the data module's in tables/TabDb.h.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include <QHash>
#include <QPoint>

#include "platform/gui/KvForm.h"
#include "platform/gui/KvGrade.h"
#include "tables/TabDb.h"
#include "tables/TabListagemRegras.h"
#include "tables/TabelasRegras.h"
#include "tables/gui/ui_Tabelas.h"

class TDBMemo;
class TDBRichEdit;
class QLineEdit;
class QTextDocument;
class QListWidgetItem;

struct PaginaFiltro;

class TTabelasAdmin : public TForm, public Ui::TTabelasAdmin, public TelaTabela {
  Q_OBJECT
public:
  explicit TTabelasAdmin(QWidget* owner = nullptr);
  ~TTabelasAdmin() override;

  // The screen's data module; it lives as long as the screen.
  std::unique_ptr<TTabela> Tabela;

  // Screen state the openers and handlers share.
  QString ModoJanela;
  int ColunaDestaque = 0;
  QString TituloTabela;
  QString CampoOrdem;
  int ColunaOrdem = 0;
  // The text after the table name when a statement is rebuilt: the active
  // filter's condition or a join; not empty while a filter is active.
  QString JuncaoTabela;
  QString PlataformaFiltro;
  QString SubtituloFiltro;
  QString CampoOrdemAux;
  int ColunaOrdemAux = 0;
  // The columns of the complementary page, slots 0 to 51.
  QStringList CamposComplementares;
  // The share in percent of the window that the pages take (0: as laid out).
  int ParteDasPaginas = 0;

  // The reset every opener runs first.
  void Geral();
  // Binds the dataset to the grid, opens it (by Modo), lays the window out and
  // shows it: non-modally for an empty Modo or a number above 0, modally
  // otherwise (the call returns when the screen is closed). An empty Titulo only
  // re-binds and re-opens.
  void DefineTabela(TZQuery* Dados, TDataSource* Fonte, const QString& Titulo, const QString& Modo,
                    const QString& Complemento, bool LarguraFixa, const QString& Janela, const QString& NomeTabela,
                    int AlturaPaginas);
  // Runs the opener of the catalogue named Nome with the caller's mode (and, for
  // the IBPT table, the title's suffix).
  // A record opener (the union's documents, expenses, processes, legal cases,
  // tenders and communications) opens only the row of Registro for a Modo other
  // than empty.
  void Editar(const QString& Nome, const QString& Modo = QString(), const QString& Sufixo = QString(),
              const QString& Registro = QString());
  // The SPED register E520 or E530 by its code; any other code opens nothing.
  void EditarSpedE520_E530(const QString& Registro);

  // ---- The openers
  void EditarGrupo(const QString& Modo);
  void EditarSubGrupo();
  void EditarGruSub();
  void EditarUnidade(const QString& Modo);
  void EditarEstoquePreco(const QString& Modo);
  // The grid movements of one product: the caller sets the statement of the
  // module's dataset GradeMovimento first.
  void EditarGradeMovimento(const QString& Modo);
  void EditarGradeDesc1();
  void EditarGradeDesc2();
  void EditarCodOrigFornec(const QString& Modo);
  void EditarRelacaoEntradaXML(const QString& Modo);
  void EditarImgFastFood();
  void EditarImgGrupoFastFood();
  void EditarMargem();
  void EditarPreco();
  void EditarDestino(const QString& Modo);
  void EditarOperador(const QString& Modo);
  void EditarProdAtiv(const QString& Modo);
  void EditarProdComplexidade(const QString& Modo);
  void EditarMaquina(const QString& Modo);
  void EditarTipoImp();
  void EditarTributo(const QString& Modo);
  void EditarTribPisCofins(const QString& Modo);
  void EditarIpi(const QString& Modo);
  void EditarNatureza(const QString& Modo);
  void EditarTabCEST();
  void EditarPisServico();
  void EditarPisAnp();
  void EditarPisCredito();
  void EditarPisRetencao();
  void EditarGeneroItem();
  void EditarIbpTax(const QString& Modo, const QString& Versao);
  void EditarSint60A();
  void EditarIntervencao();
  void EditarAfere();
  void EditarBomba();
  void EditarConta();
  void EditarBanco();
  void EditarFormaPag(const QString& Modo);
  void EditarCcustoP(const QString& Modo);
  void EditarCcustoS(const QString& Modo);
  void EditarMaster(const QString& Modo);
  void EditarRateio(const QString& Modo);
  // The balances of the accounts the balance dialog wrote into this
  // workstation's work table; Periodo goes into the title.
  void EditarSaldo(const QString& Periodo);
  void EditarBordero();
  void EditarTabOco(const QString& Modo);
  void EditarOcorreuHst();
  void EditarDolar(const QString& Modo);
  void EditarDescConvenio(const QString& Modo);
  void EditarEnvelope();
  void EditarEstado(const QString& Modo);
  void EditarCidade();
  void EditarBairro();
  void EditarLogradouro();
  void EditarCep(const QString& Modo);
  void EditarPais(const QString& Modo);
  void EditarProfissao();
  void EditarCivil();
  void EditarSituacao();
  void EditarTipoSer(const QString& Modo);
  void EditarTipoCli(const QString& Modo);
  void EditarAtividad();
  void EditarIndica(const QString& Modo);
  void EditarCiente();
  void EditarMotivoCancela(const QString& Modo);
  void EditarTabOcor(const QString& Modo);
  void EditarTransportadora();
  void EditarOrgaoExpedidor();
  void Editardocumento();
  void EditarSetor(const QString& Modo);
  void EditarDepartamento(const QString& Modo);
  void EditarOrvantaOrganizerDepartamento(const QString& Modo);
  void EditarFuncao();
  void EditarVendedorGrupoSalario();
  void EditarVendedorSalario();
  void EditarTreinamento(const QString& Modo);
  void EditarPontoOco();
  void EditarFeriado(const QString& Modo);
  void EditarPriori();
  // Assunto: the subject the screen shows only (empty: all).
  void EditarAssunto(const QString& Assunto = QString());
  void EditarCorreio();
  void EditarAgendaHistorico();
  void EditarQuastroAlerta();
  void EditarPesquisaPer();
  void EditarMesas();
  void EditarObsCoz();
  void EditarGrupoBens();
  void EditarSubGrupoBens();
  void EditarUsuarios();
  void EditarSysInt(const QString& Modo);
  void EditarVeiculoFiscal();
  void EditarReceitabruta();
  // The rows of one transport document: IdVinculo is the parent row's id,
  // TipoDocumento "MDFe" or "CTe"; the screen shows only that parent's rows
  // and every row posted there is stamped with them (modal).
  void Editarlocalcargadescarga(const QString& IdVinculo, const QString& TipoDocumento,
                                const QString& CargaDescarga);
  void EditarRelacaoReboque(const QString& IdVinculo, const QString& TipoDocumento);
  void EditarCondutores(const QString& IdVinculo, const QString& TipoDocumento);
  void EditarValePedagio(const QString& IdVinculo, const QString& TipoDocumento);
  void EditarUfPercurso(const QString& IdVinculo, const QString& TipoDocumento);
  void EditarReferenciada(const QString& IdVinculo, const QString& TipoDocumento);
  void EditarCpfCnpjAutorizado(const QString& IdVinculo, const QString& TipoDocumento);
  void EditarunidadeTransporteCarga(const QString& IdVinculo, const QString& TipoDocumento,
                                    const QString& DestinoVinculo);
  void EditarLacres(const QString& IdVinculo, const QString& TipoDocumento, const QString& DestinoVinculo);
  void EditarModulosHalvani(const QString& Modo);
  void EditarPerfilBancoStr(const QString& Modo);
  void EditarCalimoPerfil();
  // The organizer's profile button: nothing is bound and the screen closes.
  void EditarPerfilBase();
  // The union's record editors.
  void EditarSindicatoBase(const QString& Modo);
  void EditarSindicatoBeneficio(const QString& Modo);
  void EditarSindicatoViagem(const QString& Modo);
  void EditarSindicatoHomologacao(const QString& Modo);
  void EditarSindicatoTriagem(const QString& Modo);
  void EditarSindicatoDsst(const QString& Modo);
  void EditarSindicatoDocumento(const QString& Modo, const QString& Registro);
  void EditarSindicatoDespesa(const QString& Modo, const QString& Registro);
  void EditarSindicatoProcesso(const QString& Modo, const QString& Registro);
  void EditarSindicatoJuridico(const QString& Modo, const QString& Registro);
  void EditarSindicatoLicitacao(const QString& Modo, const QString& Registro);
  void EditarSindicatoComunicacao(const QString& Modo, const QString& Registro);
  void EditarSindicatoTrabalhador(const QString& Modo);
  void EditarSindicatoCipa(const QString& Modo);

  // ---- Pages
  // The complementary page from CamposComplementares.
  void MontaPaginaComplementar();
  // Asks for a memo page: the editor shows the column of the grid's data under the
  // caption (empty: the column's display label).
  void PedePagina(QWidget* Editor, const QString& Coluna, const QString& Legenda = QString());
  // Where the grid's columns are laid out after a table opens (the column
  // catalogue of the table and its pick lists).
  void MontaColunas(const QString& NomeTabela);
  // "S" once the catalogue built the run-time fields of the open table.
  QString CamposCriados;
  void PgChange(QObject* Sender);
  void FormResize(QObject* Sender);

  // ---- Grid
  void Grid1TitleClick(TColumn* Column);
  void Grid1DblClick(QObject* Sender);
  void Grid1Enter(QObject* Sender);
  void DesenhaCelula(QObject* Sender, const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);

  // ---- Filter and print panels
  // A floating panel is dragged by itself or its title: it follows the mouse
  // while the left button is held.
  void PanelPega(QWidget* Painel, TMouseButton Button, int X, int Y);
  void PanelMove(int X, int Y);
  void PanelSolta();
  void FiltroClick(QObject* Sender);
  // Empties the vaccine page's animal list.
  void LbAnimalClick();
  void SigaFiltrarClick(QObject* Sender);
  void FtCancelarClick(QObject* Sender);
  void SaidaFiltrarClick(QObject* Sender);
  void ImprimirClick(QObject* Sender);
  // The print panel's "Preview": the listing of the type selected (also the
  // print command's own road for the tables that list without a choice).
  void SigaImprimirClick(QObject* Sender);
  void BtGeraNumeroClick(QObject* Sender);
  // The printer chooser in front of the screen (the print panel's and the
  // document pages' printer buttons).
  void BtDefinirImpressoraClick(QObject* Sender);

  // ---- The document pages' buttons
  void BtWordZoom1Click(QObject* Sender);
  void BtWordFoto1Click(QObject* Sender);
  void BtWordPreviewClick(QObject* Sender);
  void BtWordImprimirClick(QObject* Sender);

  // ---- Optional buttons
  void BtBloqueioClick(QObject* Sender);
  void BtDesbloqueioClick(QObject* Sender);
  void BtValidarClick(QObject* Sender);

  // ---- Detail rows (DbgQuery)
  void IncluirAuxClick(QObject* Sender);
  void SalvarAuxClick(QObject* Sender);
  void AlterarAuxClick(QObject* Sender);
  void ExcluirAuxClick(QObject* Sender);
  void CancelarAuxClick(QObject* Sender);
  void DbgQueryDblClick(QObject* Sender);
  void DbgQueryEnter(QObject* Sender);
  void DbgQueryTitleClick(TColumn* Column);
  void DbgQueryDrawColumnCell(QObject* Sender, const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
  // The dental tables' symbol emptied.
  void LimparClick(QObject* Sender);

  // ---- Price tables: the import of the company's products and the adjustments
  void BtImportarAuxClick(QObject* Sender);
  void EdAjustePrecoExit(QObject* Sender);
  void EdAjustePrecoSinalExit(QObject* Sender);
  void LbMargemLucroClick(QObject* Sender);
  void BtAjusteSigaClick(QObject* Sender);

  // ---- Cloning rows (bank-file profile rows, raw-material kits)
  void BtClonarClick(QObject* Sender);
  void BtClonePesquisaClick(QObject* Sender);
  void BtSigaClonarClick(QObject* Sender);

  // ---- Organizer link and the CSV panel
  void BtOrvantaClick(QObject* Sender);
  void BtImportarClick(QObject* Sender);
  void ImportarCsvSaidaClick(QObject* Sender);
  void ImportarCsvSigaClick(QObject* Sender);

  // ---- Kits: the product kits (Modulo "Durudud" for the restaurant), the
  // process kits and the raw-material kits ("Produção" or "Durudud"; any other
  // text prepares the screen without showing it)
  void EditarKit(const QString& Modulo);
  void EditarKitProcesso();
  void EditarKitPrima(const QString& Modulo);
  // A field of the raw-material kit's filter typed in: the others it excludes emptied.
  void FtKitPrimaChange(QLineEdit* Campo);

  // ---- Pictures of rows
  void AdicionarImagemClick(QObject* Sender);
  void LimparImagemClick(QObject* Sender);
  void CapturarFoto1Click(QObject* Sender);
  void ImLocalFotoClick(QObject* Sender);
  void BtLimparImagemClick(QObject* Sender);
  void BtAlterarImagemClick(QObject* Sender);
  void ImagemFastSelectItem(QListWidgetItem* Item);
  // The picture file named by the union record's path, or none.
  void CarregarFigura();
  // Shows the fast-food picture of that number and makes its page the active one.
  void ColocaImagem(const QString& Numero);
  // Fills the fast-food picture list (the built-in group pictures, then the
  // picture table's).
  void MontaImagensFast();

  // ---- Commands
  void IncluirClick(QObject* Sender);
  void AlterarClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  void CancelarClick(QObject* Sender);
  void ExcluirClick(QObject* Sender);
  void RefreshClick(QObject* Sender);
  void Saida(QObject* Sender);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void KeyPress(QObject* Sender, QChar& Key);
  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);

  // The dataset the grid shows (nullptr before an opener bound one).
  TDataSet* DadosDaGrade() const;
  // A status bar panel's text.
  QString TextoStatus(int Painel) const;

  // ---- What the data module asks of the screen
  bool BotaoLiberado(const QString& Botao) const override;
  QWidget* GradePrincipal() const override;
  QWidget* GradeDetalhe() const override;
  QWidget* MemoDetalhe() const override;
  void EscreveStatus(int Painel, const QString& Texto) override;
  void CancelaEdicao() override;
  void SelecionaColuna(const QString& Campo) override;
  void SelecionaColunaDetalhe(const QString& Campo) override;
  QStringList ListaDaColuna(const TField* Campo) const override;
  void DesligaGrade() override;
  void ReligaGrade() override;
  void RecontaRegistros() override;
  // The detail grid's titles coloured again after its rows were read, and the
  // picture of the group or kit in focus.
  void LinhaMudou(TDataSet* Dados, bool DetalheReaberto) override;

private:
  void coloreTitulosDetalhe();
  // Each handle (first) drags its floating panel (second).
  void arrastaPaineis(const QList<std::pair<QWidget*, QWidget*>>& Alcas);
  void ligaDetalhe();
  void ligaImagens();
  // The union and pet-shop filter pages: masks, date pickers, the customer's
  // animals on leaving the customer field.
  void ligaFiltrosModulos();
  void clienteVacinaSaida();
  // The fields of the shown page whose column the table lacks, hidden.
  void ocultaCamposSemColuna(const PaginaFiltro& P);
  // The vaccine-dose run: false when a date was refused (the panel stays open).
  bool filtraDoseVacina(TZQuery* Dados, const PaginaFiltro& P);
  QStringList camposFora_;
  // The price table's company and code filled, or the refusal shown (false).
  bool confereTabelaPreco();
  // A price-table batch with its progress box; a failure is shown and leaves
  // the table as it was. The detail rows are read again afterwards.
  void rodaLotePreco(const std::function<void()>& Lote);
  void clonaPerfilBancoStr();
  // The raw-material and process kits' common set-up.
  void preparaKitProducao(const QString& Tabela);
  // The row the picture commands work on (TabGen, Kit or PetRaca) and its table.
  TDataSet* dadosDaImagem() const;
  void aplicaBotoes(const Abridor& A);
  // The union's DSST: the programmes page and the picture kept by path.
  void preparaDsst();
  // The page an opener makes the active one, and the pages' height it asks.
  void ativaPagina();
  const PaginasAbridor* paginas_ = nullptr;
  bool figuraLigada_ = false;
  // The pages and extras of an opener, before and after the set-up.
  void preparaAbridor(const Abridor& A, const QString& Modo);
  void concluiAbridor(const Abridor& A);
  void editarVinculado(const QString& Nome, const DonoDocumento& Dono);
  // F3 on the selected column of a grid: the lookup of its picker, the value into
  // the row.
  void abreSeletor(TDBGrid* Grade);
  // A floating panel (filter, print, clone, import) shown in the middle of the
  // window with the focus on Foco.
  void centralizaPainel(QWidget* Painel, QWidget* Foco);
  // A page's tab shown or hidden.
  void mostraAba(QWidget* Pagina, bool Visivel);
  void mostraPaginas(TDataSet* Dados, const QString& NomeTabela);
  void aplicaParte();
  // The table of the shown dataset (generic: of its statement; dedicated: its name
  // in lower case) and the dedicated dataset's name.
  QString tabelaMostrada() const;
  QString dedicadoMostrado() const;
  // A double click on a stock row of the integration log: the product register
  // on that product.
  void abreCadastroDoRegistro();
  // Opens Sql on the grid's dataset and lays out its columns again.
  void reabre(TZQuery* Dados, const QString& Sql);
  // The listing handed to the program's listing printer: the grid's rows or the
  // scratch rows (kept alive by Proprios); the grid's controls enabled again.
  void imprimeListagem(const tablist::LayoutListagem& Layout, TDataSet* Dados, std::shared_ptr<TZQuery> Proprios);
  // The grid's rows packed Por to a line into the scratch table, then listed.
  void imprimeEmpacotada(const QString& Chave, int Por);
  // What a listing takes from the screen: captions of the fields, the filter
  // page's texts, totals, the module list's closing line and title.
  void completaListagem(tablist::LayoutListagem& L, TDataSet* Dados);
  void imprimeCertificado();
  void imprimePapelTimbrado();
  void imprimeModulos(const QString& Tipo);
  void imprimePrecoModelo1();
  void imprimeAnalitica(bool Centros, const QString& Tipo);
  // The document pages' buttons bound; the size button's first state; the
  // document of the document page when it is the page shown.
  void ligaDocumento();
  void iniciaTamanhoDocumento();
  // The editor of the active document page (none on another page).
  TDBRichEdit* editorAtivo() const;
  QTextDocument* documentoAtivo() const;
  void dicaDoTamanho(const QString& Dica, const QString& Figura);
  TDataSource* fonte_ = nullptr;
  Pintor pintor_ = Pintor::Basico;
  QHash<QWidget*, QString> pedidos_;  // memo page requests: editor, column
  QString assunto_;
  // The floating panel being dragged and the mouse position it was taken at.
  QWidget* arrastado_ = nullptr;
  QPoint pega_;
};

// The product register on a product (its record number), modal; installed by the
// product register's screens. Without it a double click on a stock row of the
// integration log opens nothing.
void DefineAberturaCadastroEstoque(std::function<void(const QString& Registro)> Abertura);
bool TemAberturaCadastroEstoque();

// The rich-text preview of the document pages, installed by the program (the
// preview window sits above the table screens): whether one is open, bringing
// it to the front, and creating one owned by the screen, bound to a document (or
// none) and shown modally.
struct PreviewDocumentoTabela {
  std::function<bool()> Aberto;
  std::function<void()> Frente;
  std::function<void(QWidget* Dono, QTextDocument* Documento)> Mostra;
};
void DefinePreviewDocumentoTabela(PreviewDocumentoTabela Preview);
