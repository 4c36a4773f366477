// The NF-e screen's exchanges that only read the authority's answer (the service
// status and the note's query) and the note-record helpers the builder, the
// issuing and the cancellation share.
#include <QDir>
#include <QFile>

#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvGravaArquivo.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

void FluxoNFe::StatusServico() {
  ConfigurarComponenteNFe();
  TNFeStatusServico& st = *nfe_->WebServices().StatusServico;
  QString erro;
  try {
    st.ExecutarChamada();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what()).trimmed();
    if (erro.isEmpty()) erro = st.Mensagem;
  }
  Respostas = st.RetornoServico;
  MostrarRespostaXml();
  // An error shows the transport's own text: the workstation's settings are
  // never to be weakened to reach the authority.
  if (!erro.isEmpty()) Mensagem(Msg(QStringLiteral(", erro ao consultar: ") + erro), QStringLiteral("Atenção"), QStringLiteral("OK"));
  else Mensagem(st.Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"));
}

void FluxoNFe::CarregarXmlNota(const QString& xml) {
  if (xml.trimmed().isEmpty()) return;
  nfe_->NotasFiscais().Clear();
  nfe_->NotasFiscais().LoadFromString(xml);
}

void FluxoNFe::MostrarRespostaXml() {
  // Only a view of the last answer (the flow reads the answer itself): the log
  // tells when it is missing.
  if (const QString falha = FalhaAoGravarArquivo(CaminhoPrograma(QStringLiteral("\\temp.xml")), Respostas.toUtf8());
      !falha.isEmpty())
    GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), QStringLiteral("Resposta não gravada: ") + falha);
}

QString FluxoNFe::TestaXml(const QString& texto) {
  QString motivo;
  const QString estado = StatusDaResposta(texto, &motivo);
  if (estado != u"0") return estado;
  GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), texto);
  if (!motivo.trimmed().isEmpty()) {
    StatusBarra = motivo;
    Mensagem(Msg(QStringLiteral(", ") + motivo), QStringLiteral("Atenção"), QStringLiteral("OK"));
  }
  return estado;
}

void FluxoNFe::ApagaTodosXml(const QString& pasta) {
  // Full paths: the program's current folder never changes.
  const QDir d(CaminhoPrograma(u'\\' + NomeSemPasta(pasta)));
  if (!d.exists()) return;
  for (const QString& a : d.entryList({QStringLiteral("*.xml")}, QDir::Files)) QFile::remove(d.filePath(a));
}

QString FluxoNFe::EmpresaDaNota() const {
  if (!Doc.EdtEmpresa.trimmed().isEmpty()) return Doc.EdtEmpresa;
  if (!Empresa.trimmed().isEmpty()) return Empresa;
  return sessao_.Empresa;
}

void FluxoNFe::Consultar() {
  ConfigurarComponenteNFe();
  ListaDocumento();
  // The note's row: the movement's NF-e (never an NFC-e the movement also had),
  // of the screen's company when it has one.
  ParametrosSql p{{QStringLiteral("numero"), Doc.EdtNumeroDocumento}, {QStringLiteral("empresa"), EmpresaDaNota()}};
  const QString empresa = QStringLiteral(" and empresa=:empresa");
  QStringList l = sql::Linha(rede_,
                             QStringLiteral("select recno,danfe,xmlx,autorizacao,notafiscal from danfe where "
                                            "numero=:numero and tiponfcnfe='NFE'") +
                                 empresa + QStringLiteral(" order by recno limit 0,1"),
                             p);
  if (l.isEmpty()) return;
  const QString recno = l.value(0);
  QString chave = l.value(1).trimmed();
  // A row with its XML but without the key gets it from the XML.
  if (chave.isEmpty() && !l.value(2).trimmed().isEmpty()) {
    chave = ChaveDoXml(l.value(2));
    if (!chave.isEmpty())
      sql::Executa(rede_, QStringLiteral("update danfe set danfe=:chave where recno=:recno"),
                   {{QStringLiteral("chave"), chave}, {QStringLiteral("recno"), recno}});
  }
  // The stored note through a file of the note folder, as the component reads it.
  ApagaTodosXml(QStringLiteral("nfe"));
  nfe_->NotasFiscais().Clear();
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\nfe\\") + SoNumeros(chave) + QStringLiteral("-nfe.xml"));
  QDir().mkpath(CaminhoPrograma(QStringLiteral("\\nfe")));
  if (const QString falha = FalhaAoGravarArquivo(arquivo, l.value(2).toUtf8()); !falha.isEmpty()) {
    StatusBarra = QStringLiteral("Consulta não concluída");
    Mensagem(Msg(QStringLiteral(", a nota não foi consultada: ") + falha), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    return;
  }
  try {
    nfe_->NotasFiscais().LoadFromFile(arquivo);
  } catch (const std::exception&) {
  }
  QFile::remove(arquivo);
  if (nfe_->NotasFiscais().Count() == 0) return;
  // Without the company's certificate the authority answers nothing: said as
  // such, and nobody is called.
  if (avisaSemCertificado(EmpresaDaNota())) {
    StatusBarra = QStringLiteral("Consulta não concluída");
    return;
  }
  QString erro;
  try {
    nfe_->WebServices().Consulta->Limpar();
    nfe_->Consultar();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  Respostas = nfe_->WebServices().Consulta->RetornoServico;
  MostrarRespostaXml();
  // A query whose answer could not be taken (its protocol names another digest
  // than the stored XML's, it could not be read or kept) records nothing: the
  // stored XML would go down as authorised without being the document the
  // authority holds.
  if (!erro.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", erro ao consultar: ") + erro.trimmed()), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    StatusBarra = QStringLiteral("Consulta não concluída");
    return;
  }
  const QString estado = TestaXml(Respostas);
  if (estado != u"0") {
    NotaFiscal* n = nfe_->NotasFiscais().GetItem(0);
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\Backup"));
    QDir().mkpath(pasta);
    n->GravarXML(SoNumeros(chave) + QStringLiteral("-nfe.xml"), pasta);
    const QString xml = n->XMLOriginal().isEmpty() ? n->GerarXML() : n->XMLOriginal();
    const QString agora = AgoraServidor(rede_).DataHoraTexto;
    // The movement's stamp and the note's row are written together, while the
    // row, read again under lock, still holds the state it had before the
    // query: a note another workstation cancelled (or settled) while the
    // authority answered keeps that state.
    QString outro;
    ExecutaLancamento(
        [&] {
          const QStringList travada = sql::Linha(
              rede_, QStringLiteral("select recno,autorizacao from danfe where recno=:recno for update"),
              {{QStringLiteral("recno"), recno}});
          outro.clear();
          if (travada.isEmpty() || travada.value(1) != l.value(3)) {
            outro = travada.isEmpty() ? QStringLiteral("excluída") : travada.value(1);
            return;
          }
          sql::Executa(rede_,
                       QStringLiteral("update %1 set emissao=:emissao,tiponota='E' where recno=:recno and (emissao is "
                                      "null or emissao='0000-00-00')")
                           .arg(Doc.EdtArquivo.isEmpty() ? TabelaDoMovimento(Doc.EdtNumeroDocumento) : Doc.EdtArquivo),
                       {{QStringLiteral("emissao"), DataHoraSqlSemAspas(agora)}, {QStringLiteral("recno"), Doc.EdtRecno}});
          sql::Executa(rede_, QStringLiteral("update danfe set xmlx=:xml,autorizacao=:estado where recno=:recno"),
                       {{QStringLiteral("xml"), xml.toUtf8()},
                        {QStringLiteral("estado"), estado},
                        {QStringLiteral("recno"), recno}});
        },
        rede_);
    if (!outro.isEmpty() && outro != estado)
      Mensagem(Msg(QStringLiteral(", a nota fiscal [%1] do movimento [%2] passou a [%3] em outra estação enquanto a "
                                  "Sefaz era consultada: a situação [%4] da consulta não foi gravada !!!")
                       .arg(l.value(4), Doc.EdtNumeroDocumento, outro, estado)),
               QStringLiteral("Atenção"), QStringLiteral("OK"));
  }
  Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
  StatusBarra = QStringLiteral("Consulta concluída");
}

bool FluxoNFe::GravarNotaDanfe() {
  NotaFiscal* n = nfe_->NotasFiscais().Count() > 0 ? nfe_->NotasFiscais().GetItem(0) : nullptr;
  if (!n || (!n->Processada() && Estado.FormaEmissao == 0)) return true;
  const QString chave = SoNumeros(n->NFe.infNFe.Id) + QStringLiteral("-nfe");
  const QString estado = StatusNotaDanfe(n->Msg(), Estado.FormaEmissao);
  const QString ambiente = TextoAmbiente(Estado.Ambiente);
  const QString xml = n->XMLOriginal().isEmpty() ? n->GerarXML() : n->XMLOriginal();
  const QString empresa = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  // A note the authority took (sent later from contingency too) is kept in the
  // backup folder with the others, under its key.
  if (estado == u"Autorizado" || estado == u"Denegada") {
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\Backup"));
    QDir().mkpath(pasta);
    n->GravarXML(chave + QStringLiteral(".xml"), pasta);
  }
  bool gravou = true;
  ExecutaLancamento(
      [&] {
        gravou = true;
        // The row read under lock: a cancellation another workstation stored
        // while this note was sent or queried stays. A complementary note's is
        // the row its send wrote (the movement's settled note's row stays as
        // it is).
        const bool propria = Doc.Finalidade == FinalidadeNFe::Complementar && !Envio.RecnoDanfe.isEmpty();
        QStringList linha =
            propria ? sql::Linha(rede_, QStringLiteral("select recno,autorizacao from danfe where recno=:recno for update"),
                                 {{QStringLiteral("recno"), Envio.RecnoDanfe}})
                    : sql::Linha(rede_,
                                 QStringLiteral("select recno,autorizacao from danfe where danfe like :chave and "
                                                "empresa=:empresa and tiponfcnfe='NFE' limit 0,1 for update"),
                                 {{QStringLiteral("chave"), QString(SoNumeros(chave) + u'%')},
                                  {QStringLiteral("empresa"), empresa}});
        // The note left pending under the key of an earlier send (sent again in
        // another form of issue, its key is another) is the same note: its row,
        // of its number, takes this one, never a second row beside it.
        const bool outraChave = !propria && linha.isEmpty();
        if (outraChave)
          linha = sql::Linha(rede_,
                             QStringLiteral("select recno,autorizacao from danfe where empresa=:empresa and "
                                            "numero=:numero and tiponfcnfe='NFE' and notafiscal=:nota and "
                                            "coalesce(autorizacao,'') in ('','Pendente Autorização') order by recno "
                                            "limit 0,1 for update"),
                             {{QStringLiteral("empresa"), empresa},
                              {QStringLiteral("numero"), Doc.EdtNumeroDocumento},
                              {QStringLiteral("nota"), CompletaZeros(n->NFe.ide.nNF, 8)}});
        if (!linha.isEmpty()) {
          if (linha.value(1).trimmed() == u"Cancelada" && estado != u"Cancelada") {
            gravou = false;
            return;
          }
          // A complementary note's own row, or the note's row found by its
          // number, takes the key of the note recorded (sent again in another
          // form of issue, its key is another).
          ParametrosSql v{{QStringLiteral("xml"), xml.toUtf8()},
                          {QStringLiteral("estado"), estado},
                          {QStringLiteral("ambiente"), ambiente},
                          {QStringLiteral("recno"), linha.value(0)}};
          const bool trocaChave = propria || outraChave;
          if (trocaChave) v.append({QStringLiteral("chave"), chave});
          sql::Executa(rede_,
                       QStringLiteral("update danfe set xmlx=:xml,autorizacao=:estado,ambiente=:ambiente%1 where "
                                      "recno=:recno")
                           .arg(trocaChave ? QStringLiteral(",danfe=:chave") : QString()),
                       v);
          return;
        }
        sql::Executa(rede_,
                     QStringLiteral("insert into danfe (empresa,cliente,notafiscal,danfe,tiponfcnfe,xmlx,numero,ambiente,"
                                    "autorizacao,maquina,datahora) values (:empresa,:cliente,:nota,:chave,'NFE',:xml,"
                                    ":numero,:ambiente,:estado,:maquina,now())"),
                     {{QStringLiteral("empresa"), empresa},
                      {QStringLiteral("cliente"), Doc.EdtClienteBase},
                      {QStringLiteral("nota"), CompletaZeros(n->NFe.ide.nNF, 8)},
                      {QStringLiteral("chave"), chave},
                      {QStringLiteral("xml"), xml.toUtf8()},
                      {QStringLiteral("numero"), Doc.EdtNumeroDocumento},
                      {QStringLiteral("ambiente"), ambiente},
                      {QStringLiteral("estado"), estado},
                      {QStringLiteral("maquina"), sessao_.Maquina}});
      },
      rede_);
  return gravou;
}

void FluxoNFe::AvisaCanceladaEmOutraEstacao(const QString& nota, const QString& movimento, const QString& estado) {
  Mensagem(Msg(QStringLiteral(", a nota fiscal [%1] do movimento [%2] foi cancelada em outra estação enquanto a "
                              "Sefaz respondia: a situação [%3] da resposta não foi gravada !!!")
                   .arg(nota, movimento, estado)),
           QStringLiteral("Atenção"), QStringLiteral("OK"));
}

bool FluxoNFe::ValidarCodigoTributario(double icms, double icmsSt, double mva, QString* cst, const QString& produto,
                                       const QString& cfop, const QString& tpNF) {
  Q_UNUSED(mva);
  nfcetela::ItemTributario i;
  i.Icms = icms;
  i.IcmsSt = icmsSt;
  i.Cst = cst ? *cst : QString();
  i.Produto = produto;
  i.Cfop = cfop;
  i.TpNF = tpNF;
  i.CalcularIcmsRetido = ConfigRedeAtiva(QStringLiteral("CalcularIcmsRetido"), Empresa, rede_);
  i.Modelo65 = true;  // the NF-e asks only the CFOP's direction and the retained ICMS
  for (const QString& pergunta : nfcetela::PerguntasCodigoTributario(i, Apelido()))
    if (Mensagem(pergunta, QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM") return false;
  if (cst) *cst = CstReduzido(*cst);
  return true;
}

}  // namespace nfetela
