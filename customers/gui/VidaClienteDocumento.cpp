// The account centre's stored document of the customer: "arq" + id_cliente +
// ".pdf" of the program folder's "\nuvem\clipdf\", unpacked from its ".zip" or
// fetched from the customers' FTP server; opened in the desktop's viewer.
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/gui/KvTransfer.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "customers/CadClienteNuvemRegras.h"
#include "customers/gui/VidaCliente.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"

void TVidaCliente::DocumentoClick() {
  if (!TemDireito(QStringLiteral("clientenuvemver")) || !Cliente.Active() || Cliente.IsEmpty()) return;
  const qint64 id = Cliente.FieldByName(QStringLiteral("id_cliente"))->AsString().trimmed().toLongLong();
  const QString pasta = CaminhoPrograma(QStringLiteral("\\nuvem\\clipdf\\"));
  const QString pdf = pasta + nuvem::PdfDoCliente(id), zip = pasta + nuvem::ZipDoCliente(id);
  // Only the customer's own PDF is unpacked; a zip holding anything else opens nothing.
  // The centre stops staying on top so that the viewer comes over it.
  const auto abre = [&](const QString& Arquivo) {
    SetFormStyle(fsNormal);
    AbreNoSistema(Arquivo);
  };
  const auto desempacota = [&] {
    QString erro;
    const QString p = nuvem::DesempacotaDocumento(zip, pasta, id, &erro);
    if (!p.isEmpty()) abre(p);
  };
  if (QFileInfo::exists(pdf)) return abre(pdf);
  if (QFileInfo::exists(zip)) return desempacota();
  const QString recusa = nuvem::RecusaFtpCliente(FtpEnderecoCliente, FtpPastaCliente, FtpUsuarioCliente, FTPSenhaCliente);
  if (!recusa.isEmpty()) return aviso(ApelidoLogado + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), DbgCliente);
  const TWindowState antes = WindowState();
  SetWindowState(wsMinimized);
  const bool recebido = RecebeFtpGeral(pasta, FtpPastaCliente, nuvem::ZipDoCliente(id), FtpEnderecoCliente,
                                       FtpUsuarioCliente, FTPSenhaCliente);
  SetWindowState(antes == wsMinimized ? wsMaximized : antes);
  if (recebido) desempacota();
}
