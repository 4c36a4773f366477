// The query by key of a document's note, and the repair of a stored XML whose
// digest differs from the authority's.
#include <QDir>
#include <QRegularExpression>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"

namespace nfce {

// Asks the authority for the state of a movement's stored note and writes the answer to its danfe
// row. The row's XML is loaded into the component, queried, and queried once more with the
// authority's protocol when the error speaks of the digest. The answer's text becomes a state
// through TestaXmlNFCe, stored under a row lock if nobody changed the row meanwhile. The result
// tells that the last query raised nothing, not that the note is authorised: a caller reads the
// row again for that. It is false without a row, a loadable note or a certificate, and when the
// answer was about another key.
bool ContextoNFCe::ConsultaChaveNFCe(bool Interativo, const QString& Versao, const QString& Empresa,
                                     const QString& Numero, const QString& PrefixoErro) {
  // The query by the note the component holds; true when it raised nothing.
  auto consulta = [this](QString* erro) {
    try {
      // Limpar() comes first so that an answer left by an earlier query is not read as this one's.
      // What Consultar() returns is not looked at: a refusal without an exception counts as
      // answered, and its text decides the state further down.
      KvNFCe().WebServices().Consulta->Limpar();
      KvNFCe().Consultar();
      return true;
    } catch (const std::exception& e) {
      *erro = QString::fromUtf8(e.what());
      return false;
    }
  };
  auto resposta = [this] { return respostaConsulta(); };
  const bool avisos = Interativo && !config().poyntativo;
  LinhaDanfe d = linhaDanfe(Empresa, Numero);
  if (!d.existe()) return false;
  // The key of a row that has the XML and no key yet.
  if (!d.Xmlx.isEmpty() && d.Danfe.trimmed().isEmpty()) {
    QRegularExpression ch(QStringLiteral("<chNFe>(\\d{44})</chNFe>"), QRegularExpression::CaseInsensitiveOption);
    QString chave = ch.match(d.Xmlx).captured(1);
    // The whole XML is lowered for this second try, so Id="NFe3524..." is found as
    // id="nfe3524..."; the digits are not altered by it.
    if (chave.isEmpty())
      chave = QRegularExpression(QStringLiteral("id=\"nfe(\\d{44})\"")).match(d.Xmlx.toLower()).captured(1);
    if (!chave.isEmpty()) {
      ExecutaSql(QStringLiteral("update danfe set danfe=%1 where recno=%2")
                     .arg(EntreAspas(chave + QStringLiteral("-nfe")), EntreAspas(d.Recno)),
                 rede());
      // Read again so that d.Danfe holds the new key, which the backup copy below is given.
      d = linhaDanfe(Empresa, Numero);
    }
  }
  const bool interativoAntes = Ger.Interativo;
  // Set before the work folder is chosen: in the program's context pastaTrabalho() follows
  // Ger.Interativo, giving nfe\autotemp when it is false. Each return below puts the old value
  // back, and a new one must do so too.
  Ger.Interativo = Interativo;
  ApagaXmlPasta(pastaTrabalho());
  // CarregaXmlNFCe leaves the list alone when the XML is blank. Without this Clear a row with no
  // XML would be queried with the note of an earlier call; with it, notaAtual() gives null and the
  // routine ends.
  KvNFCe().NotasFiscais().Clear();
  CarregaXmlNFCe(d.Xmlx);
  KvNFCe().Configuracoes()->Geral()->SetModeloDF(moNFCe);
  // Any text other than exactly 3.10, an empty one included, means version 4.00.
  KvNFCe().Configuracoes()->Geral()->VersaoDF = Versao == u"3.10" ? ve310 : ve400;
  NotaFiscal* n = notaAtual();
  if (!n) {
    Ger.Interativo = interativoAntes;
    return false;
  }
  // Without the company's certificate the authority answers nothing: said as
  // such, and nobody is called.
  if (!KvNFCe().Configuracoes()->Certificados()->Definido()) {
    const QString texto = AvisoSemCertificado(usuarioDe(Ger.Venda), Empresa);
    GravaLog(QStringLiteral("NFCe Consulta - ERRO"), texto);
    if (avisos) MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Ger.Interativo = interativoAntes;
    return false;
  }
  // The key serves the log lines alone; the query goes by the note loaded above.
  const QString chave = SoNumeros(d.Danfe);
  QString erro;
  bool respondeu = true;
  if (!consulta(&erro)) {
    respondeu = false;
    Ger.Resposta = resposta();
    GravaLog(QStringLiteral("NFCe Consulta - ERRO"),
             QStringLiteral("Erro ao consultar nota com a seguinte chave [%1] erro: ").arg(chave) + erro);
    if (erro.toLower().contains(QLatin1String("digestvalue"))) {
      pausa(300);
      if (avisos && Ger.Interativo)
        MostraMensagem(msgUsuario(QStringLiteral(
                           "o digestvalue do xml está incorreto, isto ocorre por causa de diferença na estrutura do "
                           "xml usado para a consulta com o que está na sefaz, que pode ter sido causada pela "
                           "exclusão do danfe no banco de dados ou falha na comunicação no momento do envio!O "
                           "sistema tentará recuperar os dados, após isto o sistema deve ser fechado e reaberto!")),
                       QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      GravaLog(QStringLiteral("NFCe Consulta - digestvalue"),
               QStringLiteral("o sistema tentará recompor o XML[%1] pelo inexistêcia do mesmo. Deverá ser veriricado o "
                              "fato e verificado o XML resultado, com os dados da SEFAZ consultando diretamente no "
                              "site. Erro que originou a remontagem do XML: ")
                       .arg(chave) +
                   erro);
      // The note takes the authority's protocol and digest, and is queried again.
      const TNFeConsulta& c = *KvNFCe().WebServices().Consulta;
      // With no protocol in the answer the note goes to the second query unchanged.
      if (c.protNFe) {
        n->NFe.procNFe.nProt = c.protNFe->nProt;
        n->NFe.procNFe.digVal = c.protNFe->digVal;
        n->NFe.procNFe.cStat = c.protNFe->cStat;
        n->NFe.procNFe.xMotivo = c.protNFe->xMotivo;
        n->NFe.procNFe.dhRecbto = c.protNFe->dhRecbto;
        n->NFe.procNFe.chNFe = c.protNFe->chNFe;
        n->NFe.procNFe.verAplic = c.protNFe->verAplic;
        n->NFe.procNFe.tpAmb = c.protNFe->tpAmb;
        // The signature's digest is changed along with procNFe.digVal, so the note carries the
        // same value in both places.
        n->NFe.Signature.DigestValue = c.protNFe->digVal;
      }
      pausa(2000);
      QString erro2;
      const bool ok = consulta(&erro2);
      // The second query replaces the first one's failure in the returned value. If it fails too,
      // the flow still goes on to test whatever text the answer left.
      respondeu = ok;
      pausa(2000);
      Ger.Resposta = resposta();
      if (!ok) {
        GravaLog(QStringLiteral("NFCe Consulta - digestvalue"),
                 QStringLiteral("Erro na consulta com o XML remontado [%1]. verifique erro: ").arg(chave) + erro2);
        if (avisos && Ger.Interativo)
          MostraMensagem(PrefixoErro + erro2, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      }
      pausa(2000);
    } else if (avisos && Ger.Interativo) {
      MostraMensagem(PrefixoErro + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    }
  } else {
    Ger.Resposta = resposta();
  }
  // An answer about another note was refused (the operator told both keys): its
  // status is not this note's, and the row keeps its state.
  if (KvNFCe().WebServices().Consulta->RespostaDeOutraChave) {
    Ger.Interativo = interativoAntes;
    return false;
  }
  SalvaXmlTemp(Ger.Resposta);
  const QString estado = TestaXmlNFCe(Ger.Resposta.join(QString()), Interativo);
  // The state "0" means that the answer gave nothing to record, and the row stays as it is.
  if (estado != u"0") {
    const QString tabela = tabelaDe(Numero);
    GuardaXmlBackup(d.Danfe);
    // Used in the posting when the note has no original XML; otherwise the original text is what
    // gets stored.
    const QString xml = n->GerarXML();
    // The row still holding the state it had before the query: another
    // workstation may have cancelled the note (or settled it) while the
    // authority answered, and its state stays.
    bool mudou = false;
    QString outro;
    ExecutaLancamento(
        [&] {
          TZQuery trava(rede());
          // The row stays locked until the posting ends, so no other workstation can change the
          // state between this comparison and the update below.
          AbreConsultaParametros(&trava, rede(),
                                 QStringLiteral("select autorizacao from danfe where recno=:r for update"),
                                 {{QStringLiteral("r"), d.Recno}});
          // A deleted row counts as changed too: there is nothing left to update, and the message
          // calls it excluída.
          mudou = trava.IsEmpty() || trava.Fields(0)->AsString() != d.Autorizacao;
          if (mudou) {
            outro = trava.IsEmpty() ? QStringLiteral("excluída") : trava.Fields(0)->AsString();
            return;
          }
          // A date already there is kept, and then tiponota is not touched either.
          executa(QStringLiteral("update %1 set emissao=%2,tiponota='E' where empresa=%3 and numero=%4 and (emissao is "
                                 "null or emissao='0000-00-00')")
                      .arg(tabela, agoraSql(), EntreAspas(Empresa), EntreAspas(Numero)));
          executaComXml(QStringLiteral("update danfe set xmlx=:xml,autorizacao=%1 where recno=%2")
                            .arg(EntreAspas(estado), EntreAspas(d.Recno)),
                        n->XMLOriginal().isEmpty() ? xml : n->XMLOriginal());
        },
        rede());
    // If the row was pending, another workstation stored Autorizado and this query also gives
    // Autorizado, nothing is written and nobody is warned, since both agree.
    if (mudou && outro != estado) {
      const QString texto =
          msgUsuario(QStringLiteral("a nota fiscal [%1] do movimento [%2] passou a [%3] em outra estação enquanto a "
                                    "Sefaz era consultada: a situação [%4] da consulta não foi gravada !!!")
                         .arg(d.NotaFiscal, Numero, outro, estado));
      GravaLog(QStringLiteral("NFCe Consulta"), texto);
      if (avisos && Ger.Interativo)
        MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    }
  }
  Ger.Interativo = interativoAntes;
  return respondeu;
}

}  // namespace nfce

using namespace nfce;

// The program's context's routines.
bool ConsultaChaveNFCe(bool Interativo, const QString& Versao, const QString& Empresa, const QString& Numero) {
  // PrefixoErro is not passed, so its declared default applies.
  return ContextoPrograma().ConsultaChaveNFCe(Interativo, Versao, Empresa, Numero);
}
