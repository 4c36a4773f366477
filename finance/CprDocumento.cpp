/*
 * Moves the scanned PDF of an entry, zipped, between a local folder and the finance FTP folder.
 * Fetching checks settings and name, downloads the zip, unpacks it and looks for the PDF of the
 * same name. Sending gives the entry an id, builds the file name from it, zips a copy, uploads it
 * and then writes the name in the entry's DocFtp. The upload stands between two short
 * transactions, so the entry's row is not kept locked while the network works. Failures come back
 * as text for the user instead of exceptions from the database or the transfer.
 */
#include "finance/CprDocumento.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "platform/KvBancoQuery.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvSigilo.h"
#include "finance/CprArqRegras.h"
#include "finance/CprDB.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvTransferencia.h"

QString PastaDocumentosFinanceiro(const SessaoFinanceiro& S) {
  return QDir(S.PastaPrograma).filePath(QStringLiteral("nuvem/finpdf"));
}

namespace {
// The password of the finance FTP in clear; empty when there is none or it
// cannot be read.
QString senhaFtpFinanceiro(const SessaoFinanceiro& S) {
  // The flag decides, not the text: whatever LeSegredo returns without setting lida is dropped,
  // and the callers need to test for an empty password only.
  bool lida = false;
  const QString senha = S.Ftp.SenhaGuardada.isEmpty() ? QString() : LeSegredo(S.Rede, S.Ftp.SenhaGuardada, &lida);
  return lida ? senha : QString();
}
}  // namespace

// The settings are tested before the name, so with incomplete settings the answer does not depend
// on DocFtp. EnviaDocumentoFinanceiro relies on this when it passes an empty name.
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

// Baixado and Recusa are read together: Baixado true with a text in Recusa means that the zip came
// but the expected PDF was not in the folder after unpacking.
DocumentoFinanceiro BaixaDocumentoFinanceiro(const SessaoFinanceiro& S, const QString& DocFtp) {
  DocumentoFinanceiro r;
  r.Recusa = RecusaDocumentoFinanceiro(S, DocFtp);
  if (!r.Recusa.isEmpty()) return r;
  // From here on the name given by NomeDocFtp is used, never the raw DocFtp, both in the remote
  // path and in the local one.
  const QString nome = NomeDocFtp(DocFtp);
  const QString senha = senhaFtpFinanceiro(S);
  const QString pasta = PastaDocumentosFinanceiro(S);
  QDir().mkpath(pasta);
  const QString zip = nome + QStringLiteral(".zip");
  kv::ServidorArquivos servidor;
  servidor.endereco = S.Ftp.Endereco.trimmed();
  servidor.usuario = S.Ftp.Usuario.trimmed();
  servidor.senha = senha;
  // Gives the folder one slash at each end, since the file name is simply appended: "docs" becomes
  // "/docs/", and "/docs/" stays as it is.
  QString remota = S.Ftp.Pasta.trimmed();
  if (!remota.startsWith(u'/')) remota.prepend(u'/');
  if (!remota.endsWith(u'/')) remota += u'/';
  MostraAlerta(QStringLiteral("Baixando ") + zip);
  // What the server sends is bounded in size and time: past either bound the
  // transfer stops and its temporary file goes.
  QString alemDoLimite;
  QElapsedTimer relogio;
  relogio.start();
  // Called with the progress of the transfer; returning false asks it to stop. The announced total
  // is tested too, so a file declared too large need not arrive first. The size limit is 64
  // shifted left by 20 bits, 67108864 bytes, and exactly that many still pass; shifting back by 20
  // gives the 64 shown in the message.
  const auto limites = [&](qint64 Feitos, qint64 Total) {
    if (Feitos > kLimiteBytesDocumentoFinanceiro || Total > kLimiteBytesDocumentoFinanceiro)
      alemDoLimite = S.Apelido() + QStringLiteral(", o documento [") + zip +
                     QStringLiteral("] passa de %1 MB e não foi baixado !!!").arg(kLimiteBytesDocumentoFinanceiro >> 20);
    else if (relogio.elapsed() > qint64(kLimiteSegundosDocumentoFinanceiro) * 1000)
      alemDoLimite = S.Apelido() + QStringLiteral(", o documento [") + zip +
                     QStringLiteral("] não veio em %1 segundos e não foi baixado !!!").arg(kLimiteSegundosDocumentoFinanceiro);
    return alemDoLimite.isEmpty();
  };
  try {
    r.Baixado = kv::BaixaArquivoRemoto(servidor, remota + zip, QDir(pasta).filePath(zip), limites);
  } catch (const kv::ETransferencia& e) {
    // A stop asked for by the limits surfaces as a transfer error as well, so the text saying
    // which limit was passed takes precedence over the exception's own.
    r.Recusa = !alemDoLimite.isEmpty() ? alemDoLimite
                                       : S.Apelido() + QStringLiteral(", não foi possível baixar o documento [") + zip +
                                             QStringLiteral("]: ") + e.mensagem() + QStringLiteral(" !!!");
  }
  // The exception was swallowed above, so this line clears the notice after a failure as well as
  // after a success.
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

namespace {
// The entry's id_recpag, given one when it has none as a new entry gets it, in
// one transaction.
qint64 idDocumentoFinanceiro(const SessaoFinanceiro& S, qint64 Recno) {
  // The coalesce turns a null id into 0, so an empty text can only mean that there is no such row.
  // An id above zero is kept. The "for update" makes a second workstation wait and then find the
  // id the first one gave, instead of numbering the entry twice.
  qint64 id = 0;
  ExecutaLancamento(
      [&] {
        const QString lido = PegaValorSql(QStringLiteral("select coalesce(id_recpag,0) from recpag where recno=") +
                                              QString::number(Recno) + QStringLiteral(" for update"),
                                          S.Rede);
        // An entry another workstation deleted is numbered no more.
        if (lido.isEmpty()) {
          id = 0;
          return;
        }
        id = lido.toLongLong();
        if (id > 0) return;
        id = NumeraIdRecPag(S.Rede, Recno);
      },
      S.Rede);
  return id;
}
}  // namespace

QString EnviaDocumentoFinanceiro(const SessaoFinanceiro& S, qint64 Recno, const QString& Pdf, QString* Nome) {
  // Tested here because sending has no DocFtp to check yet. As the same settings test comes first
  // in RecusaDocumentoFinanceiro, the call returns the settings message; made without this
  // condition, it would refuse the empty name.
  if (S.Ftp.Endereco.trimmed().isEmpty() || S.Ftp.Pasta.trimmed().isEmpty() || S.Ftp.Usuario.trimmed().isEmpty() ||
      senhaFtpFinanceiro(S).isEmpty())
    return RecusaDocumentoFinanceiro(S, QString());
  qint64 id = 0;
  try {
    id = idDocumentoFinanceiro(S, Recno);
  } catch (const EDatabaseError& e) {
    return S.Apelido() + QStringLiteral(", não foi possível numerar o lançamento !!!\r\n\r\n") + e.Message();
  }
  if (id <= 0) return S.Apelido() + QStringLiteral(", o lançamento não existe mais !!!");
  const QString nome = QStringLiteral("doc_id") + QString::number(id);
  // Filled before the upload, so it holds a name even when sending then fails; the returned text,
  // not *Nome, tells whether the document was stored.
  if (Nome) *Nome = nome;
  const QString pasta = PastaDocumentosFinanceiro(S);
  QDir().mkpath(pasta);
  const QString pdf = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
  const QString zip = QDir(pasta).filePath(nome + QStringLiteral(".zip"));
  // QFile::copy does not overwrite an existing file, so a copy left by an earlier send of this
  // entry would make the next one fail.
  QFile::remove(pdf);
  QFile::remove(zip);
  if (!QFile::copy(Pdf, pdf))
    return S.Apelido() + QStringLiteral(", não foi possível copiar o arquivo [") + Pdf + QStringLiteral("] !!!");
  if (!CompactaArquivo(pdf, zip)) return S.Apelido() + QStringLiteral(", transferência não foi efetivada !!!");
  kv::ServidorArquivos servidor;
  servidor.endereco = S.Ftp.Endereco.trimmed();
  servidor.usuario = S.Ftp.Usuario.trimmed();
  servidor.senha = senhaFtpFinanceiro(S);
  QString remota = S.Ftp.Pasta.trimmed();
  if (!remota.startsWith(u'/')) remota.prepend(u'/');
  if (!remota.endsWith(u'/')) remota += u'/';
  MostraAlerta(QStringLiteral("Enviando ") + nome + QStringLiteral(".zip"));
  // The error is kept aside rather than returned from the catch, so that the notice is cleared
  // first on both paths.
  QString falha;
  try {
    kv::EnviaArquivoRemoto(servidor, zip, remota + nome + QStringLiteral(".zip"));
  } catch (const kv::ETransferencia& e) {
    falha = e.mensagem();
  }
  MostraAlerta(QString());
  if (!falha.isEmpty()) return S.Apelido() + QStringLiteral(", transferência não foi efetivada !!!\r\n\r\n") + falha;
  bool existe = false;
  try {
    ExecutaLancamento(
        [&] {
          // The entry is looked up again, under lock, because it may have been deleted while the
          // file was travelling. The lock holds it until the update is committed.
          existe = !PegaValorSql(QStringLiteral("select recno from recpag where recno=") + QString::number(Recno) +
                                     QStringLiteral(" for update"),
                                 S.Rede)
                        .isEmpty();
          if (existe)
            ExecutaSqlLancamento(QStringLiteral("update recpag set DocFtp=:nome where recno=:recno"),
                                 {{QStringLiteral("nome"), nome}, {QStringLiteral("recno"), Recno}}, S.Rede);
        },
        S.Rede);
    if (!existe) return S.Apelido() + QStringLiteral(", o lançamento não existe mais !!!");
  } catch (const EDatabaseError& e) {
    return S.Apelido() + QStringLiteral(", transferência não foi efetivada !!!\r\n\r\n") + e.Message();
  }
  return {};
}
