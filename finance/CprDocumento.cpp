#include "finance/CprDocumento.h"

#include <QDir>
#include <QFileInfo>

#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvSigilo.h"
#include "finance/CprArqRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvTransferencia.h"

QString PastaDocumentosFinanceiro(const SessaoFinanceiro& S) {
  return QDir(S.PastaPrograma).filePath(QStringLiteral("nuvem/finpdf"));
}

namespace {
// The password of the finance FTP in clear; empty when there is none or it
// cannot be read.
QString senhaFtpFinanceiro(const SessaoFinanceiro& S) {
  bool lida = false;
  const QString senha = S.Ftp.SenhaGuardada.isEmpty() ? QString() : LeSegredo(S.Ftp.SenhaGuardada, &lida);
  return lida ? senha : QString();
}
}  // namespace

QString RecusaDocumentoFinanceiro(const SessaoFinanceiro& S, const QString& DocFtp) {
  if (S.Ftp.Endereco.trimmed().isEmpty() || S.Ftp.Pasta.trimmed().isEmpty() || S.Ftp.Usuario.trimmed().isEmpty() ||
      senhaFtpFinanceiro(S).isEmpty())
    return S.Apelido() + QStringLiteral(", defina primeiro na configuração ") +
           QStringLiteral("de FTP do financeiro qual o endereço, pasta, usuário e senha na web para ") +
           QStringLiteral("armazenar os arquivos !!!");
  if (NomeDocFtp(DocFtp).isEmpty())
    return S.Apelido() + QStringLiteral(", o documento [") + DocFtp.trimmed() +
           QStringLiteral("] deste lançamento não é um nome de arquivo válido !!!");
  return {};
}

DocumentoFinanceiro BaixaDocumentoFinanceiro(const SessaoFinanceiro& S, const QString& DocFtp) {
  DocumentoFinanceiro r;
  r.Recusa = RecusaDocumentoFinanceiro(S, DocFtp);
  if (!r.Recusa.isEmpty()) return r;
  const QString nome = NomeDocFtp(DocFtp);
  const QString senha = senhaFtpFinanceiro(S);
  const QString pasta = PastaDocumentosFinanceiro(S);
  QDir().mkpath(pasta);
  const QString zip = nome + QStringLiteral(".zip");
  kv::ServidorArquivos servidor;
  servidor.endereco = S.Ftp.Endereco.trimmed();
  servidor.usuario = S.Ftp.Usuario.trimmed();
  servidor.senha = senha;
  QString remota = S.Ftp.Pasta.trimmed();
  if (!remota.startsWith(u'/')) remota.prepend(u'/');
  if (!remota.endsWith(u'/')) remota += u'/';
  MostraAlerta(QStringLiteral("Baixando ") + zip);
  try {
    r.Baixado = kv::BaixaArquivoRemoto(servidor, remota + zip, QDir(pasta).filePath(zip));
  } catch (const kv::ETransferencia& e) {
    r.Recusa = S.Apelido() + QStringLiteral(", não foi possível baixar o documento [") + zip + QStringLiteral("]: ") +
               e.mensagem() + QStringLiteral(" !!!");
  }
  MostraAlerta(QString());
  if (!r.Baixado) return r;
  // The safe unzip refuses (and tells) an archive whose members would land
  // outside the folder.
  if (!DescomprimeArquivo(pasta + u'/', zip, pasta)) return r;
  const QString pdf = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
  if (QFileInfo(pdf).isFile()) r.Pdf = pdf;
  else
    r.Recusa = S.Apelido() + QStringLiteral(", o arquivo [") + nome + QStringLiteral(".pdf] não veio no documento [") +
               zip + QStringLiteral("] !!!");
  return r;
}
