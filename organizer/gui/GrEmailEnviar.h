#pragma once
// The e-mail composer: recipients (with the addresses known for the customer in
// focus and the address book), copies, subject, attachments and the preview of
// the body, sent through the HTML e-mail of the generic routines. A supervisor
// keeps the shop's SMTP account in its settings panel. The report previews open
// it over their pages (CriarEmailUnico), the screens of a stored document over
// its "Nota Simples" or a typed message (CriarEmail). The rules are in
// organizer/GrEmailEnviarRegras.h.
#include <QPoint>
#include <QString>
#include <QStringList>

#include "organizer/GrEmailEnviarRegras.h"
#include "organizer/gui/ui_GrEmailEnviar.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

// What the caller of the composer knows: the customer in focus, the seller of the
// document, the files it hands over as attachments and the document's company
// (whose customer of the trade name is the one offered).
struct ContextoCompositorEmail {
  QString Cliente, Vendedor;
  QStringList Anexos;
  QString Empresa;
};

class TFormEmailEnviar : public TForm, public Ui::TFormEmailEnviar {
  Q_OBJECT
public:
  explicit TFormEmailEnviar(QWidget* owner = nullptr, const ContextoCompositorEmail& Contexto = {});
  ~TFormEmailEnviar() override;

  // Over a prepared message: the HTML body file and the page the preview shows
  // (names under the program folder or paths), the pictures that go inline.
  // Mode "N" sends at once with the account given; any other shows the window
  // maximised and waits for the user.
  void CriarEmailUnico(const QString& ArquivoCorpo, const QString& ArquivoPagina, const QStringList& Imagens,
                       const QString& Modo, const QString& Conta = QString(), const QString& Senha = QString(),
                       const QString& Servidor = QString(), const QString& Porta = QString(),
                       const QString& Ssl = QString());
  // Over a stored document's "Nota Simples", or with mode "Direto" over the typed
  // message Texto; shows the window and waits.
  void CriarEmail(const QString& Tabela, const QString& Empresa, const QString& Numero, const QString& Ordem,
                  const QString& Titulo, const QString& Atencao, const QString& Cliente, const QString& Modo,
                  const QString& Texto, const QString& Filtro, const QString& Placa);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void BtEnviarClick(QObject* Sender);
  void BtConfigClick(QObject* Sender);
  void GravarClick(QObject* Sender);
  void BtConfigSairClick(QObject* Sender);
  void BtListaClick(QObject* Sender);
  void BtTipoClick(TipoAgendaEmail Tipo);
  void Pesquisa(const QString& Texto);
  void Scroll();
  void TransfereClick(bool Copia);
  void TransfereContatoClick(bool Copia);
  void ListaDestinoChange(int Indice);
  void ListaCopiaChange(int Indice);
  void btnIncluirAnexoClick(QObject* Sender);
  void btnExcluirAnexoClick(QObject* Sender);
  void SaidaClick(QObject* Sender);

  // The account the window sends with.
  const ContaEmail& Conta() const { return conta_; }
  TipoAgendaEmail TipoAgenda() const { return tipo_; }

  TZQuery Lista, Contato;
  TDataSource DsLista{&Lista}, DsContato{&Contato};

private:
  void mostraPagina(const QString& Arquivo);
  // The address of the row to the To field or the copies.
  void transfere(TDataSet& Dados, bool ParaCopia);
  void ofereceEnderecos();
  void preencheConfig();
  // The memo's text as the message's body file; false (the user told) when not written.
  bool gravaMemoEmail();
  bool mostrarAoAbrir_ = true;
  bool maximizar_ = false;
  bool enviando_ = false;
  ContextoCompositorEmail contexto_;
  ContaEmail conta_;
  TipoAgendaEmail tipo_ = TipoAgendaEmail::Cliente;
  QString assinaturaEnvio_;
  QPoint arrasto_;
};

// Installs the composer as the one screens open (AbreCompositorEmail).
void InstalaCompositorEmail();
