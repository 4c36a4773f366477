#pragma once
// The supplier register "Fornecedores" (TCadastroFornecedor): the list of
// suppliers with its search, filter, ordering, listings and e-mail list, the
// pages of the current supplier, its contacts and ratings, and the save and
// delete through the rules (customers/CadFornecedorRegras.h). Other screens open
// it through AbreCadastroFornecedor.
#include <QString>

#include "customers/CadFornecedorRegras.h"
#include "customers/gui/ui_CadFornecedor.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TCadastroFornecedor : public TForm, public Ui::TCadastroFornecedor {
  Q_OBJECT
public:
  explicit TCadastroFornecedor(QWidget* owner = nullptr);
  ~TCadastroFornecedor() override;

  TZQuery Fornec;
  TDataSource DsFornec{&Fornec};
  TZQuery ContatoFornec;
  TDataSource DsContatoFornec{&ContatoFornec};
  TZQuery FornecAvaliacao;
  TDataSource DsFornecAvaliacao{&FornecAvaliacao};
  // The dataset the buttons act on, and its grid.
  TDataSet* Ativo = &Fornec;

  QString CondicaoFiltro, DescricaoFiltro, CampoOrdem = QStringLiteral("Fantasia");
  int ColunaOrdem = 1;

  // Lists every supplier (empty Nome), shows one, or adds it by name (modal
  // unless a control to focus is given); without a name "M" is modal. Shown
  // modally by a name, gives back the trade name saved (empty when the window
  // was left without saving).
  QString EditarFornecedor(const QString& Empresa, const QString& Nome, QWidget* Foco, const QString& Modo);

  void Incluir();
  void Alterar();
  bool Gravar();
  void Cancelar();
  void Excluir();
  void Scroll();
  void PaginaMudou();
  void EstadoEscolhido();

  void Pesquisar();
  void ExecutaFiltro();
  void CancelarFiltro();
  void LimpaFiltro();
  void Ordena(int Coluna, const QString& Campo);
  void ExecutaImpressao();
  // F3 in the supplier grid: the lookup of the selected column, when it has one
  // (the company column); false when the key is not for a lookup.
  bool ConsultaF3();
  void GeraListaEmail();
  void GeraEtiquetas();

private:
  bool mostra(const AvisoRegistro& Aviso);
  bool gravaFornecedor();
  bool gravaContato();
  bool gravaAvaliacao();
  // A new contact or rating stored under the supplier's lock; an edited one
  // posted as it is.
  bool gravaDetalhe(TDataSet* Detalhe, const std::function<AvisoRegistro()>& Checa);
  void postaDetalheNovoPelaGravacao(TDataSet* Detalhe);
  // A contact or rating being typed on the page shown is stored before the
  // suppliers (and so it) are read again; refused, Abort().
  void guardaDetalheDigitado();
  void ligaCampos();
  void fechaPaineis();
  void abreLista(const QString& Sql);
  // The supplier grid's titles in the theme's colours, the sort column green.
  void formataTitulos();
  void depoisDeGravar();
  void listagemModelo(const QString& Modelo, const QString& Titulo);
  bool incluindo_ = false;
  bool editandoPeloBotao_ = false;
  bool escolhendoEstado_ = false;  // the save a chosen state starts is running
  bool gravando_ = false;
  bool inclusaoPorNome_ = false;  // opened by a name: closes after its first save
  QString nomeGravado_;
  QWidget* paginaAnterior_ = nullptr;  // the page shown before the last change
};

// Opens the register as the other screens do; opened by a name, the trade name
// saved (see EditarFornecedor).
QString AbreCadastroFornecedor(const QString& Empresa = QString(), const QString& Nome = QString(),
                            const QString& Modo = QString());
