// The organizer's page "Anexo nuvem": the activity's files kept as zips on the
// shop's FTP server (the organizer's account of the settings), sent, fetched and
// removed through the transfer window. Rules: organizer/OrganizadorAnexo.h.
#include <QDir>
#include <QHeaderView>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvTransfer.h"
#include "db/KvConnect.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvDialogo.h"
#include "platform/KvTransferencia.h"
#include "platform/gui/KvControles.h"

namespace {
// A null Foco leaves the focus alone, as the fetch needs when it warns while the organizer is
// still minimised.
void avisoAnexo(const QString& Texto, QWidget* Foco) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  if (Foco) Foco->setFocus();
}

// The window minimised while a dialog or a transfer has the user, then maximised.
struct MinimizaOrganizador {
  // The minimising lasts as long as the guard does, so the braces around each guard decide when
  // the window returns.
  explicit MinimizaOrganizador(TForm* f) : f_(f) { f_->SetWindowState(wsMinimized); }
  // Runs on each way out of the scope, early returns and exceptions included. The folder goes back
  // to the program's own because the fetch moves it to the folder of the received file.
  ~MinimizaOrganizador() {
    f_->SetWindowState(wsMaximized);
    MudaPasta(CaminhoPrograma(QString()));
  }
  TForm* f_;
};
}  // namespace

// Meant to run once per form: the connections are lambdas, which Qt does not recognise as
// duplicates, so a second call would make each click act twice.
void TOrvantaOrganizerGestaoAtividade::instalaAnexos() {
  DbgAtendAnexo->setColumnCount(3);
  DbgAtendAnexo->setHorizontalHeaderLabels({QStringLiteral("Usuário"), QStringLiteral("Atualizado"),
                                            QStringLiteral("Nome")});
  DbgAtendAnexo->verticalHeader()->hide();
  DbgAtendAnexo->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  DbgAtendAnexo->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section{background:black;color:white;font-weight:bold}"));
  DbgAtendAnexo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The selected row yellow while the grid has the focus.
  DbgAtendAnexo->setStyleSheet(
      QStringLiteral("QTableWidget:focus{selection-background-color:yellow;selection-color:black}"));
  LbObsAnexo->setStyleSheet(QStringLiteral("font-weight:bold"));
  MemoObsAnexo->installEventFilter(this);
  // Binds a button to a handler by member pointer. Button and pointer are captured by value, as
  // the lambda's own arguments are gone by the time of the click; the handler receives the button
  // as its sender.
  const auto clique = [this](QAbstractButton* b, void (TOrvantaOrganizerGestaoAtividade::*m)(QObject*)) {
    connect(b, &QAbstractButton::clicked, this, kv::protegido([this, b, m](bool) { (this->*m)(b); }));
  };
  clique(BtAtendAnexoEnviar, &TOrvantaOrganizerGestaoAtividade::BtAtendAnexoEnviarClick);
  clique(BtAtendAnexoTrazer, &TOrvantaOrganizerGestaoAtividade::BtAtendAnexoTrazerClick);
  clique(BtAtendAnexoExcluir, &TOrvantaOrganizerGestaoAtividade::BtAtendAnexoExcluirClick);
  connect(PgEsquerdo, &QTabWidget::currentChanged, this, kv::protegido([this](int) { PgEsquerdoChange(); }));
  // Moving to another row also saves the note being edited, because mostraObsAnexo writes the old
  // one before it loads the new.
  connect(DbgAtendAnexo, &QTableWidget::currentCellChanged, this,
          kv::protegido([this](int, int, int, int) { mostraObsAnexo(); }));
}

// The list is read when its page comes to the front, so other tabs cost no query and each return
// shows the table as it is then.
void TOrvantaOrganizerGestaoAtividade::PgEsquerdoChange() {
  if (PgEsquerdo->currentWidget() == PgAtendAnexo) listaAnexos();
}

// Saves a pending note first, while recnoObsAnexo_ and the memo still belong to the old list, then
// rereads the table, rebuilds the grid and loads the note of the selected row.
void TOrvantaOrganizerGestaoAtividade::listaAnexos() {
  gravaObsAnexo();
  const int recno = Atividade.value(QStringLiteral("recno")).toInt();
  Anexos = Atividade.isEmpty() ? QList<AnexoAtividade>()
                               : AnexosDaAtividade(kvrede::rede(), TabelasDaVisao(Visao).Anexo, recno);
  // Without the block, changing the rows and the current cell would fire mostraObsAnexo while the
  // grid is half filled. It is lifted before the one explicit call below.
  QSignalBlocker b(DbgAtendAnexo);
  DbgAtendAnexo->setRowCount(int(Anexos.size()));
  for (int r = 0; r < Anexos.size(); ++r) {
    const AnexoAtividade& a = Anexos[r];
    const QString textos[] = {a.Usuario, a.Atualizado, a.Nome};
    for (int c = 0; c < 3; ++c) {
      // The grid takes ownership of each item and deletes the one it replaces, so nothing is freed
      // here.
      auto* it = new QTableWidgetItem(textos[c]);
      // White on odd records, light blue on even ones.
      it->setBackground((r + 1) % 2 ? QColor(Qt::white) : QColor(223, 239, 255));
      it->setForeground(QColor(Qt::black));
      DbgAtendAnexo->setItem(r, c, it);
    }
  }
  // Selects the last record: with 3 attachments, row 2. An empty list gives row -1, which leaves
  // no current cell.
  DbgAtendAnexo->setCurrentCell(Anexos.isEmpty() ? -1 : int(Anexos.size()) - 1, 0);
  b.unblock();
  mostraObsAnexo();
}

void TOrvantaOrganizerGestaoAtividade::mostraObsAnexo() {
  // Must come before recnoObsAnexo_ and the text change, or the edited note would be lost or tied
  // to another record.
  gravaObsAnexo();
  const int r = DbgAtendAnexo->currentRow();
  const bool tem = r >= 0 && r < Anexos.size();
  // Recno 0 stands for no note loaded, and gravaObsAnexo returns at once on it.
  recnoObsAnexo_ = tem ? Anexos[r].Recno : 0;
  MemoObsAnexo->setPlainText(tem ? Anexos[r].Obs : QString());
  // Loaded text counts as unedited, so that only the user's typing leads to a write.
  MemoObsAnexo->document()->setModified(false);
  MemoObsAnexo->setReadOnly(!tem);
}

// Writes the memo to the record it was loaded from, not to the grid's current row, which has
// already moved on when a change of row brings the call.
void TOrvantaOrganizerGestaoAtividade::gravaObsAnexo() {
  if (!recnoObsAnexo_ || !MemoObsAnexo->document()->isModified()) return;
  const QString obs = MemoObsAnexo->toPlainText();
  if (!GravaObsAnexo(kvrede::rede(), TabelasDaVisao(Visao).Anexo, recnoObsAnexo_, obs)) {
    // Cleared before the message, so that a call brought on by the message or the change of focus
    // finds nothing to write and does not repeat the refusal.
    MemoObsAnexo->document()->setModified(false);
    avisoAnexo(ApelidoLogado +
                   QStringLiteral(", o anexo foi arquivado com a atividade ou removido em outra estação: a observação "
                                  "não foi gravada !!!"),
               DbgAtendAnexo);
    return;
  }
  MemoObsAnexo->document()->setModified(false);
  // The list in memory follows the table: after editing row 0 and visiting row 1, coming back to
  // row 0 shows the new note without another query.
  for (AnexoAtividade& a : Anexos)
    if (a.Recno == recnoObsAnexo_) a.Obs = obs;
}

bool TOrvantaOrganizerGestaoAtividade::ftpAnexoDefinido() {
  // An empty text means the settings are accepted; otherwise it is the refusal to show.
  const QString r = RecusaFtpAnexo(ApelidoLogado, FtpEndereco, FtpPasta, FtpUsuario, FTPSenha);
  if (r.isEmpty()) return true;
  avisoAnexo(r, DbgAtendAnexo);
  return false;
}

void TOrvantaOrganizerGestaoAtividade::BtAtendAnexoEnviarClick(QObject*) {
  if (Atividade.isEmpty() || !ftpAnexoDefinido()) return;
  QString arquivo;
  {
    // A scope of its own brings the window back once the dialog closes, also when the user cancels
    // and the path comes back empty.
    MinimizaOrganizador m(this);
    arquivo = kv::DialogoAbrirArquivo(QStringLiteral("Informe o arquivo anexo que deseja enviar para halvani"));
  }
  if (arquivo.isEmpty()) return;
  EnvioAnexo r;
  {
    MinimizaOrganizador m(this);
    // The sending and the removal go in as functions, so the attachment rules decide when to call
    // them and the transfer window stays on this side. Both read the FTP settings at the moment of
    // the call.
    r = EnviaAnexoAtividade(kvrede::rede(), TabelasDaVisao(Visao).Anexo,
                            Atividade.value(QStringLiteral("recno")).toInt(), Atividade.value(QStringLiteral("numero")),
                            arquivo, ApelidoLogado,
                            [](const QString& Pasta, const QString& Zip) {
                              return EnviaFtpGeral(Pasta, FtpPasta, Zip, FtpEndereco, FtpUsuario, FTPSenha);
                            },
                            [](const QString& Zip) {
                              return RemoveFtpGeral(FtpPasta, Zip, FtpEndereco, FtpUsuario, FTPSenha);
                            });
  }
  // Shown after the guard's scope has ended, so the window is restored before the grid is given
  // the focus.
  if (!r.Erro.isEmpty()) avisoAnexo(ApelidoLogado + QStringLiteral(", ") + r.Erro + QStringLiteral(" !!!"), DbgAtendAnexo);
  // Listed again after an error too, so the grid shows what the table really holds.
  listaAnexos();
}

void TOrvantaOrganizerGestaoAtividade::BtAtendAnexoTrazerClick(QObject*) {
  if (!ftpAnexoDefinido()) return;
  const int linha = DbgAtendAnexo->currentRow();
  if (linha < 0 || linha >= Anexos.size()) return;
  // A copy, because its name is replaced below while the list keeps what the grid shows.
  AnexoAtividade a = Anexos[linha];
  // By the name its row holds now: listed while its file was on its way, it
  // has been named since.
  bool guardada = false;
  a.Nome = NomeGuardadoAnexo(kvrede::rede(), TabelasDaVisao(Visao).Anexo, a, &guardada);
  // Still unnamed: its file is on its way from the sender's workstation, or
  // its row went before it had one; there is nothing on the server to fetch.
  if (a.Nome.isEmpty()) {
    avisoAnexo(ApelidoLogado + QStringLiteral(", o anexo de [") + a.Usuario +
                   (guardada ? QStringLiteral("] ainda está sendo enviado em outra estação, tente trazê-lo quando o "
                                              "envio terminar !!!")
                             : QStringLiteral("], ainda sem nome na lista, foi arquivado com a atividade ou removido "
                                              "em outra estação: não há arquivo para trazer !!!")),
               DbgAtendAnexo);
    return;
  }
  const QString pasta = CaminhoPrograma(PastaRecebidoAnexo(Atividade.value(QStringLiteral("cliente")),
                                                           Atividade.value(QStringLiteral("numero")), a.Usuario) +
                                        u'\\');
  // Creates missing parent folders as well, and an existing folder is no error.
  QDir().mkpath(pasta);
  const QString zip = a.Nome + QStringLiteral(".zip");
  // Lives to the end of the method, so the window stays minimised through transfer, unpacking and
  // the final dialog, and the current folder is restored after it.
  MinimizaOrganizador m(this);
  if (!RecebeFtpGeral(pasta, FtpPasta, zip, FtpEndereco, FtpUsuario, FTPSenha)) return;
  QString erro;
  // An empty result means the unpacking failed, with the reason in erro.
  if (DesempacotaAnexo(QDir(pasta).filePath(zip), pasta, a.Nome, &erro).isEmpty()) {
    avisoAnexo(ApelidoLogado + QStringLiteral(", ") + erro + QStringLiteral(" !!!"), nullptr);
    return;
  }
  MudaPasta(pasta);
  // The folder shown to the user with the zip preset; the choice opens nothing.
  kv::DialogoAbrirArquivo(QStringLiteral("Acessar arquivo baixado"), QString(), pasta, zip);
}

void TOrvantaOrganizerGestaoAtividade::BtAtendAnexoExcluirClick(QObject*) {
  const int linha = DbgAtendAnexo->currentRow();
  if (Anexos.isEmpty() || linha < 0 || linha >= Anexos.size()) {
    avisoAnexo(ApelidoLogado + QStringLiteral(" arquivo vazio !!!"), DbgAtendAnexo);
    return;
  }
  if (!ftpAnexoDefinido()) return;
  // A copy keeps the record steady through the removal, whatever happens to the list meanwhile.
  const AnexoAtividade a = Anexos[linha];
  const QString recusa = RecusaRemocaoAnexo(ApelidoLogado, a.Usuario, Atividade.value(QStringLiteral("atendente")));
  if (!recusa.isEmpty()) {
    avisoAnexo(recusa, DbgAtendAnexo);
    return;
  }
  QString erro;
  // The function answers with one of three outcomes, keeping a file that was already absent apart
  // from one removed now and from a failed removal.
  RemoveAnexoAtividade(kvrede::rede(), TabelasDaVisao(Visao).Anexo, a, [](const QString& Zip) {
    // A file already gone from the server lets the row go; any other answer is
    // the transfer window's.
    try {
      kv::ServidorArquivos s;
      s.endereco = FtpEndereco;
      s.usuario = FtpUsuario;
      s.senha = FTPSenha;
      QString remoto = FtpPasta;
      // Exactly one slash joins folder and file: "anexos" and "a.zip" give "anexos/a.zip", and
      // "anexos/" gives the same.
      if (!remoto.endsWith(u'/')) remoto += u'/';
      // A negative size is taken as no such file. If the query itself fails with ETransferencia,
      // that proves nothing about the file, so the normal removal is still tried.
      if (kv::TamanhoRemoto(s, remoto + Zip) < 0) return RemocaoAnexo::Ausente;
    } catch (const kv::ETransferencia&) {
    }
    return RemoveFtpGeral(FtpPasta, Zip, FtpEndereco, FtpUsuario, FTPSenha) ? RemocaoAnexo::Removido
                                                                             : RemocaoAnexo::Falhou;
  }, &erro);
  if (!erro.isEmpty()) avisoAnexo(ApelidoLogado + QStringLiteral(", ") + erro + QStringLiteral(" !!!"), DbgAtendAnexo);
  // Reloaded whatever the outcome; the focus comes after it, on the rebuilt grid.
  listaAnexos();
  DbgAtendAnexo->setFocus();
}
