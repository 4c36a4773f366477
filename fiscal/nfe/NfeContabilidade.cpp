/*
 * Turns one request into a folder of XML files, a zip beside it and, when asked, an e-mail.
 * ExportarXmlContabil checks the request, reads the matching notes in one query, writes a file per
 * note and packs the list of files it wrote. Refusals are shown to the user and returned in the
 * result, with Foco naming the control to fix, while a file that cannot be written raises EKvErro.
 * The mail comes last, so its failure leaves the export done. The window itself is reached through
 * a callback held in a single slot.
 */
#include "fiscal/nfe/NfeContabilidade.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <tuple>

#include "common/UntFuncoesGenericas_Email.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvZip.h"

namespace nfetela {

namespace {

// The type "ERRO" also picks the red text; other types come out black.
QString avisoContabil(const QString& texto, const QString& titulo, const QString& tipo) {
  return MostraMensagem(texto, titulo, tipo, 0, tipo == u"ERRO" ? clRed : clBlack, 0, 0);
}

// The accountant's mail; false (the message shown) when refused or failed.
bool enviaEmailContabil(const SessaoCaixa& s, TZConnection* rede, const PedidoContabilidade& p, const QString& zip,
                        QString* destino, QString* foco) {
  // A mail account without a port takes the usual SMTP one, stored for the next time.
  GuardaPortaEmailPadrao(rede);
  // Read after the default port is stored, so that the check for an empty port below sees the
  // completed account.
  const ContaEmail g = LeContaEmail(rede);
  const QStringList emp = sql::Linha(
      rede, QStringLiteral("select spedcontadoremail,spedcontadornome,cnpj from empresa where descricao=:empresa"),
      {{QStringLiteral("empresa"), p.Empresa}});
  *destino = emp.value(0).trimmed();
  *foco = QStringLiteral("CbEmpresa");
  if (destino->isEmpty()) {
    avisoContabil(QStringLiteral("o e-mail da contbilidade está vazio, e deve ser preenchido! Fica na tabela empresa "
                                 "dados da contabilidade, para a empresa [") +
                      p.Empresa + QStringLiteral("] !"),
                  QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return false;
  }
  // This text becomes the reply address and the sender name of the mail, so nothing is sent
  // without it.
  if (s.EmailAssinatura.trimmed().isEmpty()) {
    avisoContabil(QStringLiteral("Você tem que definir em direitos do usuário o email de retorno em caso do "
                                 "destinatário do email queira retornar [assinatura do email], fale com seu "
                                 "supervisor !"),
                  QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return false;
  }
  if (g.Conta.isEmpty() || g.Senha.isEmpty() || g.Servidor.isEmpty() || g.Porta.isEmpty()) {
    avisoContabil(s.Apelido() + QStringLiteral(" você tem que cadastrar os dados da configuração do email [servidor "
                                               "SMTP, conta, porta e senha de acesso ao provedor de email global ou "
                                               "do usuário em direitos] antes de Enviar , fale com seu supervisor, ou "
                                               "caso tenha direito faça a configuração !"),
                  QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return false;
  }
  // From here on an empty foco means the send was attempted. The refusals above leave it at
  // "CbEmpresa", which is how the caller tells a refusal already explained from a failed send.
  foco->clear();
  MensagemEmail e;
  e.Assunto = QStringLiteral("XML do período ") + p.Inicio.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral(" à ") + p.Fim.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral(" da empresa CNPJ ") + emp.value(2);
  e.Texto = {e.Assunto};
  // The same sentence serves as subject, plain body and HTML body; only the HTML copy needs
  // escaping.
  e.Html = {QStringLiteral("<html><body><p>") + e.Assunto.toHtmlEscaped() + QStringLiteral("</p></body></html>")};
  e.Anexos = {zip};
  e.Para = *destino;
  e.Usuario = e.Remetente = g.Conta;
  e.Senha = g.Senha;
  e.Servidor = g.Servidor;
  e.Porta = g.Porta;
  e.Seguranca = ModoTlsEmail(g.Protocolo);
  e.ExcecaoServidor = g.ExcecaoServidor;
  e.ExcecaoSha256 = g.ExcecaoSha256;
  // The mail leaves from the configured account, but the accountant's answer goes to the user's
  // own address.
  e.ResponderPara = e.NomeRemetente = s.EmailAssinatura;
  MostraAlerta(QStringLiteral("Enviando e-mail para [") + *destino + QStringLiteral("] aguarde..."));
  const bool enviado = EnviaMensagemEmail(e).Enviado;
  MostraAlerta(QString());
  return enviado;
}

}  // namespace

namespace {
// A function-local static is built on first use, so the opener can be installed even during static
// initialisation. The reference returned lets both functions below share the one slot.
std::function<void()>& janelaContabilidade() {
  static std::function<void()> j;
  return j;
}
}  // namespace

void DefineJanelaContabilidade(std::function<void()> abertura) { janelaContabilidade() = std::move(abertura); }

// The test is needed because calling an empty std::function throws std::bad_function_call.
void AbreJanelaContabilidade() {
  if (janelaContabilidade()) janelaContabilidade()();
}

// These texts are compared for equality with danfe.autorizacao, so they must match what the
// issuing code stores, such as "Pendente Autorização" for a pending row.
QStringList StatusContabilidade() {
  return {QStringLiteral("Autorizado"), QStringLiteral("Cancelada"), QStringLiteral("NFCEOFFLINE"),
          QStringLiteral("Pendente Autorização")};
}

// Feito turns true only once the zip step has returned; read EmailEnviado separately for the mail.
// When EKvErro is raised, files written earlier in the run stay on disk and no zip is made.
ResultadoContabilidade ExportarXmlContabil(const SessaoCaixa& s, const PedidoContabilidade& p,
                                           const std::function<void(int, int)>& progresso) {
  ResultadoContabilidade r;
  TZConnection* rede = s.Rede;
  // The dates first, told as every date field of the program tells them.
  for (const auto& [data, rotulo, campo] :
       {std::tuple{p.Inicio, QStringLiteral("a data de Início "), QStringLiteral("InicioEspecial")},
        std::tuple{p.Fim, QStringLiteral("a data do Fim"), QStringLiteral("FimEspecial")}}) {
    if (data.isValid()) continue;
    MostraMensagem(s.Apelido() + u' ' + rotulo + QStringLiteral(" está Incorreta, por favor Verifique."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    r.Foco = campo;
    return r;
  }
  if (p.Empresa.trimmed().isEmpty()) {
    avisoContabil(QStringLiteral("Selecione uma empresa para continuar!"), QStringLiteral("Sucesso"),
                  QStringLiteral("OK"));
    r.Foco = QStringLiteral("CbEmpresa");
    return r;
  }
  const QString empresaPasta = CaminhoPrograma(QStringLiteral("\\xml\\contabilidade")) + u'/' +
                               NomeArquivoSeguro(p.Empresa.toLower());
  const QString tipos = TiposContabilidade(p.NFe, p.NFCe);
  auto select = [&](const char* t) {
    // The movement's nf is padded to match the eight digits danfe stores: nf 1234 finds notafiscal
    // 00001234. The period is tested on the movement's date, both ends included, and arg puts the
    // table name in every %1.
    return QStringLiteral("(select danfe.recno as recnodanfe,%1.recno as recnovenda,%1.nf,%1.modelo,"
                          "danfe.xmlx_cancelado,danfe.xmlx,danfe.danfe from %1 inner join danfe on "
                          "danfe.empresa=%1.empresa and danfe.numero=%1.numero and danfe.notafiscal=lpad(%1.nf,8,'0') "
                          "and locate(danfe.tiponfcnfe,:tipos)>0 and danfe.autorizacao=:status where %1.data>=:inicio "
                          "and %1.data<=:fim and %1.empresa=:empresa and %1.nf is not null and %1.nf<>'')")
        .arg(QLatin1String(t));
  };
  // Each parameter is named in both halves of the union but given once. There is no order by, so
  // files follow the order the server returns.
  const QList<QStringList> linhas =
      sql::Linhas(rede, select("venda") + QStringLiteral(" union all ") + select("os"),
                  {{QStringLiteral("tipos"), tipos},
                   {QStringLiteral("status"), p.Autorizacao},
                   {QStringLiteral("inicio"), p.Inicio.toString(Qt::ISODate)},
                   {QStringLiteral("fim"), p.Fim.toString(Qt::ISODate)},
                   {QStringLiteral("empresa"), p.Empresa}});
  // Only the last part of the path is kept, and it comes from the end date: a period running from
  // January into February lands wholly in February's folder.
  r.Pasta = empresaPasta + u'/' + PastaContabilidade(QString(), p.Fim).section(u'/', -1);
  QDir().mkpath(r.Pasta);
  // Splitting by model applies only when NF-e is requested; an export of NFC-e alone stays in the
  // main folder.
  const bool separar = p.Separar && p.NFe;
  if (separar) {
    // Made before the loop because QFile creates no missing folders.
    QDir().mkpath(r.Pasta + QStringLiteral("/55"));
    QDir().mkpath(r.Pasta + QStringLiteral("/65"));
  }
  const int total = linhas.size();
  for (int i = 0; i < total; ++i) {
    // Columns by position: 0 danfe recno, 2 nf, 3 modelo, 4 cancellation XML, 5 XML, 6 file name.
    // The cancellation XML wins over the issued one when both are stored.
    const QStringList& l = linhas[i];
    const QString nome = NomeArquivoSeguro(l.value(6));
    const QString pasta = separar ? r.Pasta + (l.value(3) == u"55" ? QStringLiteral("/55") : QStringLiteral("/65"))
                                  : r.Pasta;
    // A row without a usable name takes its danfe recno, so recno 812 gives 812.xml.
    const QString arquivo = pasta + u'/' + (nome.isEmpty() ? l.value(0) : nome) + QStringLiteral(".xml");
    // Plain writes: the files are made again by each export, and a sync per file
    // would cost the month's export seconds. Unbuffered, so a short write (a
    // full disk) is seen here and the export stops naming the file.
    const QByteArray xml = (l.value(4).isEmpty() ? l.value(5) : l.value(4)).toUtf8();
    // A note with no XML stored gives the accountant no file (an empty one
    // would pass for the note's): it is named to the user at the end.
    if (xml.trimmed().isEmpty()) {
      r.SemXml << QStringLiteral("%1 (modelo %2)").arg(l.value(2), l.value(3));
      // Skipped notes count as progress too. The extra step is kept for the mail: with 10 notes
      // the loop ends at 10 of 11, and a successful send reports 11 of 11.
      if (progresso) progresso(i + 1, total + 1);
      continue;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) || f.write(xml) != xml.size())
      throw EKvErro(QStringLiteral("não foi possível gravar ") + arquivo);
    r.Arquivos << arquivo;
    if (progresso) progresso(i + 1, total + 1);
  }
  const QString semXml = nfcetela::TextoNotasSemXml(r.SemXml);
  if (r.Arquivos.isEmpty()) {
    // Notes found but all lacking XML are an error; no rows at all is just an empty period.
    if (!r.SemXml.isEmpty()) {
      avisoContabil(QStringLiteral("Nada foi exportado.") + semXml, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
      return r;
    }
    avisoContabil(QStringLiteral("Não foi encontrado movimento para exportar!"), QStringLiteral("Sucesso"),
                  QStringLiteral("OK"));
    return r;
  }
  // Written, but not every note: told as a warning, naming the ones left out.
  const QString tituloFeito = semXml.isEmpty() ? QStringLiteral("Sucesso") : QStringLiteral("Atenção");
  // The name is built with the database server's time, not the workstation's. The format must
  // match DataHoraTexto exactly, or fromString yields an invalid date.
  r.Zip = empresaPasta + u'/' + NomeZipContabilidade(p.NFe, p.NFCe, p.Empresa, QDateTime::fromString(AgoraServidor(rede).DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  QFile::remove(r.Zip);
  MostraAlerta(QStringLiteral("Comprimindo arquivos[") + QFileInfo(r.Zip).fileName() + QStringLiteral("], aguarde..."));
  // Packs the list of this run, not the folder, so XML left there by an earlier export stays out.
  kv::AdicionaAoZip(r.Zip, r.Arquivos);
  MostraAlerta(QString());
  r.Feito = true;
  if (p.Email) {
    QString destino, foco;
    r.EmailEnviado = enviaEmailContabil(s, rede, p, r.Zip, &destino, &foco);
    // The refusal has already been shown, so no second message follows.
    if (!foco.isEmpty()) {
      r.Foco = foco;
      return r;
    }
    if (r.EmailEnviado) {
      if (progresso) progresso(total + 1, total + 1);
      avisoContabil(QStringLiteral("Enviado e-mail para contabilidade[") + destino +
                        QStringLiteral("] cópia do arquivo zipado esta no caminho (") + r.Zip + u')' + semXml,
                    tituloFeito, QStringLiteral("OK"));
    } else {
      avisoContabil(QStringLiteral("Problemas para enviar o e-mail. Verifique a configuração o servidor de envio, "
                                   "dados da contabilidade na tabela empresa, possíveis bloqueios na rede/internet e "
                                   "etc e volte a tentar! Ou vá na pasta dos arquivos e envie manualmente!") +
                        semXml,
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    }
    return r;
  }
  avisoContabil(QStringLiteral("Gerado no caminho (") + r.Pasta + u')' + semXml, tituloFeito, QStringLiteral("OK"));
  return r;
}

}  // namespace nfetela
