// The customer register's clone of the current customer and its cloud file
// area: one PDF per customer kept zipped on the shop's FTP area, sent, fetched
// and viewed (in the desktop's viewer) from there.
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Clona.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/CadClienteNuvemRegras.h"
#include "customers/gui/CadCliente.h"
#include "customers/gui/GradeRegistro.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvDialogo.h"
#include "platform/KvSysUtils.h"

namespace {

QString pastaNuvemCliente() { return CaminhoPrograma(QStringLiteral("\\nuvem\\clipdf\\")); }

}  // namespace

void TCadastroCliente::ligaNuvem() {
  BtClienteClonar->setEnabled(TemDireito(QStringLiteral("aeiincluircliente")));
  const std::pair<QAbstractButton*, const char*> botoes[] = {{BtNetEnviar, "clientenuvemenviar"},
                                                             {BtNetTrazer, "clientenuvemtrazer"},
                                                             {BtNetVer, "clientenuvemver"},
                                                             {BtNetRemover, "clientenuvemremover"}};
  for (const auto& [b, direito] : botoes) b->setEnabled(TemDireito(QString::fromLatin1(direito)));
  EdFtpEndereco->setText(FtpEnderecoCliente);
  EdFtpPasta->setText(FtpPastaCliente);
  LigaCliqueRegistro(this, BtClienteClonar, [this] { BtClienteClonarClick(); });
  LigaCliqueRegistro(this, BtNetEnviar, [this] { BtNetEnviarClick(); });
  LigaCliqueRegistro(this, BtNetTrazer, [this] { BtNetTrazerClick(); });
  LigaCliqueRegistro(this, BtNetVer, [this] { BtNetVerClick(); });
  // Nothing removes a customer's document from the area.
  LigaCliqueRegistro(this, BtNetRemover, [] {});
}

void TCadastroCliente::avisoNuvem(const QString& Texto) {
  MostraMensagem(ApelidoLogado + Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  DbgCliente->setFocus();
}

void TCadastroCliente::BtClienteClonarClick() {
  if (!BtClienteClonar->isEnabled()) return;
  // The clone is listed alone after it is made, so the contacts and animals are
  // read again: a row being typed on their page is stored first (its checks;
  // refused, nothing is cloned).
  guardaDetalheDigitado();
  if (Cliente.State() == dsInsert || Cliente.State() == dsEdit) {
    if (!Gravar()) return;
  }
  if (!Cliente.Active() || Cliente.IsEmpty()) {
    DbgCliente->setFocus();
    return;
  }
  const QString nome = QString::fromLatin1(kNomeClienteClonado);
  const auto recusaPendente = [&] {
    avisoNuvem(nuvem::RecusaClone());
    Cliente.Locate(QStringLiteral("fantasia"), nome, {loCaseInsensitive, loPartialKey});
    DbgCliente->setFocus();
  };
  if (nuvem::ExisteClonePendente(&KvDb->Rede)) {
    recusaPendente();
    return;
  }
  if (MostraMensagem(ApelidoLogado + QStringLiteral(", deseja clonar este Cliente ?"), QStringLiteral("Responda-me"),
                     QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return;
  qint64 clone = 0;
  QString motivo;
  try {
    clone = nuvem::ClonaCliente(&Cliente, &KvDb->Rede, DateTimeToQDateTime(AgoraServidor(&KvDb->Rede).Data).date());
  } catch (const ERecusaLancamento&) {
    // Another workstation made a clone since the check: refused as above.
    recusaPendente();
    return;
  } catch (const std::exception& e) {
    motivo = QString::fromUtf8(e.what());
  }
  if (clone <= 0) {
    // No row was written: the list stays as it was, the user is told why and
    // nothing is called a success.
    MostraMensagem(ApelidoLogado + QStringLiteral(", não foi possível gerar o clone deste Cliente !!!") +
                       (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    DbgCliente->setFocus();
    return;
  }
  // Only the clone is listed, for the user to type its trade name.
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select * from cliente where fantasia=:f"));
  q.ParamByName(QStringLiteral("f"))->SetAsString(nome);
  AbreConsulta(&Cliente, &KvDb->Rede, q.expandedSQL());
  formataTitulos();
  MostraMensagem(ApelidoLogado + QStringLiteral(", Clone Gerado com Sucesso !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clBlack, 0, 0);
  if (ColunaOrdem >= 0 && ColunaOrdem < DbgCliente->Columns().Count())
    CampoOrdem = DbgCliente->Columns()[ColunaOrdem]->FieldName();
  DbgCliente->setFocus();
}

bool TCadastroCliente::configuracaoNuvem() {
  const QString recusa =
      nuvem::RecusaConfiguracaoFtp(FtpEnderecoCliente, FtpPastaCliente, FtpUsuarioCliente, FTPSenhaCliente);
  if (recusa.isEmpty()) return true;
  avisoNuvem(recusa);
  return false;
}

qint64 TCadastroCliente::idNuvem() const {
  return Cliente.Active() && !Cliente.IsEmpty() ? Cliente.FieldByName(QStringLiteral("id_cliente"))->AsLargeInt() : 0;
}

void TCadastroCliente::BtNetEnviarClick() {
  const qint64 id = idNuvem();
  if (id <= 0 || !configuracaoNuvem()) return;
  const TWindowState antes = WindowState();
  SetWindowState(wsMinimized);
  const QString escolhido = kv::DialogoAbrirArquivo(QStringLiteral("Abrir"), QStringLiteral("Pdf (*.pdf)|*.pdf"));
  SetWindowState(antes == wsMinimized ? wsMaximized : antes);
  activateWindow();
  if (escolhido.isEmpty() || !QFileInfo::exists(escolhido)) return;
  QString erro;
  const QString zip = nuvem::PreparaEnvio(escolhido, pastaNuvemCliente(), id, &erro);
  if (zip.isEmpty() || !EnviaFtpGeral(pastaNuvemCliente(), FtpPastaCliente, nuvem::ZipDoCliente(id), FtpEnderecoCliente,
                                      FtpUsuarioCliente, FTPSenhaCliente))
    return avisoNuvem(QStringLiteral(", transferência não foi efetivada !!!"));
  Status0->setText(QStringLiteral("Enviado"));
}

// Unpacks the customer's zip of the local folder (only his own PDF) and opens
// the PDF in the desktop's viewer.
bool TCadastroCliente::abreDocumentoNuvem(qint64 Id) {
  QString erro;
  const QString pdf = nuvem::DesempacotaDocumento(pastaNuvemCliente() + nuvem::ZipDoCliente(Id), pastaNuvemCliente(),
                                                  Id, &erro);
  if (pdf.isEmpty()) {
    avisoNuvem(QStringLiteral(", ") + erro + QStringLiteral(" !!!"));
    return false;
  }
  AbreNoSistema(pdf);
  return true;
}

void TCadastroCliente::BtNetTrazerClick() {
  const qint64 id = idNuvem();
  if (id <= 0 || !configuracaoNuvem()) return;
  const TWindowState antes = WindowState();
  SetWindowState(wsMinimized);
  const bool recebido = RecebeFtpGeral(pastaNuvemCliente(), FtpPastaCliente, nuvem::ZipDoCliente(id), FtpEnderecoCliente,
                                       FtpUsuarioCliente, FTPSenhaCliente);
  SetWindowState(antes == wsMinimized ? wsMaximized : antes);
  activateWindow();
  if (!recebido) return avisoNuvem(QStringLiteral(", transferência não foi efetivada !!!"));
  abreDocumentoNuvem(id);
}

void TCadastroCliente::BtNetVerClick() {
  const qint64 id = idNuvem();
  if (id <= 0) return;
  const QString pdf = pastaNuvemCliente() + nuvem::PdfDoCliente(id);
  if (QFileInfo::exists(pdf)) {
    AbreNoSistema(pdf);
    return;
  }
  if (QFileInfo::exists(pastaNuvemCliente() + nuvem::ZipDoCliente(id))) {
    abreDocumentoNuvem(id);
    return;
  }
  if (BtNetTrazer->isEnabled()) return BtNetTrazerClick();
  avisoNuvem(QStringLiteral(", arquivo [") + nuvem::PdfDoCliente(id) +
             QStringLiteral("] não encontrado para visualização !!!"));
}
