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
#include <memory>

#include "platform/gui/KvForm.h"
#include "tables/TabDb.h"
#include "tables/gui/ui_Tabelas.h"

struct Abridor;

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
  void Editar(const QString& Nome, const QString& Modo = QString(), const QString& Sufixo = QString());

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
  void EditarAssunto();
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
  void EscreveStatus(int Painel, const QString& Texto) override;
  void CancelaEdicao() override;
  void SelecionaColuna(const QString& Campo) override;
  QStringList ListaDaColuna() const override;
  void DesligaGrade() override;
  void ReligaGrade() override;

private:
  void aplicaBotoes(const Abridor& A);
  // F3 on the selected column: the lookup of its picker, the value into the row.
  void abreSeletor();
  TDataSource* fonte_ = nullptr;
};
