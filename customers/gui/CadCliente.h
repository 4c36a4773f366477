#pragma once
// The customer register "Cliente" (TCadastroCliente): the list of customers with
// its search, filter and ordering, the pages of the current customer, the save
// and delete through the rules (customers/CadClienteRegras.h) and the contacts.
// Other screens open it through AbreCadastroCliente.
#include <QString>
#include <functional>

#include "customers/CadClienteRegras.h"
#include "customers/gui/ui_CadCliente.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class TCadastroCliente : public TForm, public Ui::TCadastroCliente {
  Q_OBJECT
public:
  explicit TCadastroCliente(QWidget* owner = nullptr);
  ~TCadastroCliente() override;

  TZQuery Cliente;
  TDataSource DsCliente{&Cliente};
  TZQuery Contat;
  TDataSource DsContat{&Contat};
  // The pet shop's page "Animal": the customer's animals, and the animals
  // without owner with their last consultations (PnVincular).
  TZQuery PetAnimal;
  TDataSource DsPetAnimal{&PetAnimal};
  TZQuery Animal;
  TDataSource DsAnimal{&Animal};
  TZQuery PetConsulta;
  TDataSource DsPetConsulta{&PetConsulta};
  // The dataset the buttons Incluir, Gravar, Cancelar and Excluir act on.
  TDataSet* Ativo = &Cliente;

  bool DireitoEditar = false;
  bool DireitoCampos = false;
  ValoresAntigosCliente Antigos;
  double LimiteInicial = 0;
  QString CondicaoFiltro, DescricaoFiltro, OrdemAdicional, CampoOrdem = QStringLiteral("Fantasia");
  int ColunaOrdem = 1;
  bool ModoInclusao = false;

  // Browses all customers (empty Fantasia), shows one, or registers a new one
  // with that name; modal for "M" or a name, unless a control to focus is given.
  void EditarCliente(const QString& Fantasia, const QString& Empresa, const QString& Modo, const QString& Fone,
                     QWidget* Foco);

  void MontaIndice(const QString& Campo);
  void SigaFiltro(bool PeloUsuario);
  void LimpaCampos();
  void CancelarFiltro();
  void Pesquisar();
  void Incluir();
  bool Gravar();
  void Cancelar();
  void Excluir();
  void Atualizar();
  void Scroll();
  void PaginaMudou();

  // Mailing labels and the e-mail list over the listed customers ("Cliente")
  // or the current customer's contacts ("Contato").
  QString ModoListaEmail = QStringLiteral("Cliente");
  void GeraEtiquetas();
  void AbreListaEmail(const QString& Modo);
  void GeraListaEmail();

  // The print panel: the listings of the rows the grid holds, the current
  // customer's record and the shop's own forms (CadClienteImpressao.cpp).
  void ImprimirClick();
  void SaidaImprimirClick();
  void SigaImprimirClick();

  // Keyboard work, lookups and ordering (CadCliente_Teclas.cpp).
  int ImagemEmpresa = 30;  // the company label's picture: 30 every company ticked, 29 none
  void TituloClicado(TColumn* Coluna);
  void RotuloOrdemClicado(QLabel* Rotulo);
  void RotuloEmpresaClicado();
  void RotuloTabelaClicado(QLabel* Rotulo);
  void RotuloVendedorClicado();
  void CalendarioFiltro(QLineEdit* Data);
  bool ConsultaF3Grade();
  // The paste, erase and load buttons of a picture (ImLogo, ImAssinatura, ImAnimal).
  void AdicionarImagemClick(QLabel* Imagem);
  void LimparImagemClick(QLabel* Imagem);
  void CapturarFotoClick(QLabel* Imagem);
  void BtClienteClonarClick();
  void BtNetEnviarClick();
  void BtNetTrazerClick();
  void BtNetVerClick();
  void ConfirmaEmail(bool Alternativo);
  void MostraListaCampo(QLineEdit* Campo);

private:
  bool mostra(const AvisoCliente& Aviso);
  bool gravaCliente();
  bool gravaContato();
  // Before the contacts or animals are read again (another customer, the list
  // read again): the row being typed on their page is stored; refused (told),
  // the reading is aborted.
  void guardaDetalheDigitado();
  // The page "Animal" (CadClientePet.cpp).
  void ligaAnimais();
  void abreAnimais();
  void mostraAnimal();
  bool gravaAnimal();
  void BtVincularClick();
  void animalScroll();
  void BtAnimalSigaClick();
  void NewExcluirClick();
  void BtAnimalSaidaClick();
  void excluiAnimal();
  // The clone and the cloud file area (CadClienteNuvem.cpp).
  void ligaNuvem();
  void avisoNuvem(const QString& Texto);
  bool configuracaoNuvem();
  qint64 idNuvem() const;
  bool abreDocumentoNuvem(qint64 Id);
  // The pictures (CadClienteFotos.cpp).
  void ligaFotos();
  void mostraFotos();
  bool gravaFotoCliente(QLabel* Imagem, const QByteArray& Jpeg);
  void fotoAnimal(const QByteArray& Jpeg, bool Grava);
  QHash<qint64, QString> veterinarios_, habitacoes_;
  qint64 veterinarioPadrao_ = 0;
  QString codigoPetProposto_;
  bool petGravando_ = false;
  void apagaProvisorios();
  void ligaCampos();
  FiltroCliente filtroDoPainel() const;
  void teclaEnter(QWidget* Foco);
  void ligaTeclado();
  void ligaCamposRegras();
  void formataTitulos();
  bool teclaPainel(QWidget* Foco, QChar Key);
  bool incluindo_ = false;
  bool gravando_ = false;
  bool contatoNovo_ = false;  // the contact being posted is a new one
};

// The employees register the seller caption opens, with the customer's seller
// (the program installs it; until then the caption does nothing).
using AberturaFuncionarioCliente = std::function<void(const QString& Vendedor)>;
void DefineAbreFuncionarioCliente(AberturaFuncionarioCliente Abertura);

// Opens the register as the other screens do (an open one is brought forward).
void AbreCadastroCliente(const QString& Fantasia = QString(), const QString& Empresa = QString(),
                         const QString& Modo = QString(), const QString& Fone = QString(), QWidget* Foco = nullptr);
