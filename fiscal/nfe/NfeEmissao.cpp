// Issuing the NF-e: the preview, the transmission in the normal and
// contingency emission forms, the answer stored in danfe and written back to the
// movement, the XML copies and the DANFE; the reprint, the pending row and the
// backup-file row.
//
// No transaction stays open across a call to the authority or a dialog: the
// pending row commits by itself before each send, and what the answer brings (the
// row's XML and status, the emission stamp, the paired entry movement, the ICMS
// values) is written afterwards in one posting.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfeNFeW.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvGravaArquivo.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

namespace {

QString xmlDaNota(NotaFiscal* n) {
  if (!n) return QString();
  if (!n->XMLOriginal().isEmpty()) return n->XMLOriginal();
  return n->XMLAssinado();
}

// Empty when written, else why not.
QString gravaTextoEmissao(const QString& arquivo, const QString& texto) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  return FalhaAoGravarArquivo(arquivo, texto.toUtf8());
}

// The raw answer of the last send: the batch result's, else the reception's.
QString respostaEnvio(TKvNFe& nfe) {
  TWebServices& w = nfe.WebServices();
  return !w.RetRecepcao->RetornoServico.isEmpty() ? w.RetRecepcao->RetornoServico : w.Recepcao->RetornoServico;
}

}  // namespace

// ---------------------------------------------------------------------------
// The exchange's slots: the key being sent, the last error, the duplicity mark.
// ---------------------------------------------------------------------------

namespace {

// Sends the component's notes as batch 0 and fills the exchange's slots that
// the issuing reads. A batch the authority still processes after
// the waits is no error: the note stays pending for the query. Raises the
// component's error otherwise.
void enviaLoteNFe(TKvNFe& nfe, FluxoNFe::EnvioNFe& envio, bool imprimir) {
  NotaFiscal* n = nfe.NotasFiscais().Count() > 0 ? nfe.NotasFiscais().GetItem(0) : nullptr;
  envio.Chave = n ? n->NumID() : QString();
  envio.Erro.clear();
  envio.Duplicidade = false;
  try {
    nfe.Enviar(0, imprimir, false, false);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    const QString erro = QString::fromUtf8(e.what());
    TWebServices& w = nfe.WebServices();
    if (w.RetRecepcao->cStat == 105 || erro.contains(QLatin1String("Lote em processamento"), Qt::CaseInsensitive))
      return;
    envio.Erro = QStringList{erro};
    if (ErroDeDuplicidade(erro)) envio.Duplicidade = true;
    throw;
  }
  if (n && !n->Processada() && n->cStat() > 0) {
    envio.Erro = QStringList{QString::number(n->cStat()) + QStringLiteral(" - ") + n->Msg()};
    if (n->cStat() == 204 || n->cStat() == 539) envio.Duplicidade = true;
  }
}

}  // namespace

void FluxoNFe::MostraErroNfe() {
  const QString erro = Envio.Erro.join(QStringLiteral("\r\n")).trimmed();
  if (erro.isEmpty()) return;
  MemoNfe << erro;
  Mensagem(Msg(QStringLiteral(", ") + erro), QStringLiteral("Atenção"), QStringLiteral("OK"));
}

// ---------------------------------------------------------------------------
// The pending row and the backup row
// ---------------------------------------------------------------------------

bool FluxoNFe::GravaDanfePendente() {
  const QString empresa = EmpresaDaNota();
  const QString numero = Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento;
  ParametrosSql p{{QStringLiteral("numero"), numero}, {QStringLiteral("empresa"), empresa}};
  const QString condicao = QStringLiteral(" and empresa=:empresa");
  QStringList linha = sql::Linha(
      rede_,
      QStringLiteral("select recno,danfe,autorizacao from danfe where numero=:numero") + condicao +
          QStringLiteral(" and tiponfcnfe='NFE' order by recno limit 0,1"),
      p);
  const bool complementar = Doc.Finalidade == FinalidadeNFe::Complementar;
  const QStringList resolvidas{QStringLiteral("Autorizado"), QStringLiteral("Cancelada"), QStringLiteral("Denegada")};
  // A complementary note is a note of its own: the movement's settled note
  // keeps its row (its key, its XML, its state), and the complementary note
  // takes the row this send already wrote, else one of its own.
  if (complementar && (!Envio.RecnoDanfe.isEmpty() || !Envio.NumeroDoMovimento.isEmpty() ||
                       resolvidas.contains(linha.value(2).trimmed())))
    linha = Envio.RecnoDanfe.isEmpty() ? QStringList()
                                       : QStringList{Envio.RecnoDanfe, QString(), QString()};
  NotaFiscal* n = nfe_->NotasFiscais().Count() > 0 ? nfe_->NotasFiscais().GetItem(0) : nullptr;
  QString chave = linha.value(1);
  if (!SoNumeros(Envio.Chave).isEmpty()) chave = SoNumeros(Envio.Chave) + QStringLiteral("-nfe");
  else if (n && !n->NFe.infNFe.Id.isEmpty()) chave = SoNumeros(n->NFe.infNFe.Id) + QStringLiteral("-nfe");
  ParametrosSql v{{QStringLiteral("empresa"), empresa},
                        {QStringLiteral("cliente"), Doc.EdtClienteBase},
                        {QStringLiteral("nota"), CompletaZeros(Doc.EdtNumeroNF.trimmed().toLongLong(), 8)},
                        {QStringLiteral("chave"), chave},
                        {QStringLiteral("xml"), xmlDaNota(n).toUtf8()},
                        {QStringLiteral("numero"), numero},
                        {QStringLiteral("ambiente"), TextoAmbiente(Estado.Ambiente)},
                        {QStringLiteral("maquina"), sessao_.Maquina}};
  if (!linha.isEmpty()) v.append({QStringLiteral("recno"), linha.value(0)});
  if (linha.isEmpty()) {
    sql::Executa(rede_,
                 QStringLiteral("insert into danfe (empresa,cliente,notafiscal,tiponfcnfe,danfe,xmlx,numero,ambiente,"
                                "autorizacao,maquina,datahora) values (:empresa,:cliente,:nota,'NFE',:chave,:xml,"
                                ":numero,:ambiente,'Pendente Autorização',:maquina,now())"),
                 v);
    Envio.RecnoDanfe = UltimoRecnoMySql(rede_);
    return true;
  }
  Envio.RecnoDanfe = linha.value(0);
  // A row another workstation's note of the movement settled meanwhile
  // (authorised, cancelled, denied) is never made pending again with this one;
  // a complementary note's own row is its own to write.
  if (ExecutaSqlLancamentoContando(
          QStringLiteral("update danfe set empresa=:empresa,cliente=:cliente,notafiscal=:nota,tiponfcnfe='NFE',"
                         "danfe=:chave,xmlx=:xml,numero=:numero,ambiente=:ambiente,autorizacao='Pendente "
                         "Autorização',maquina=:maquina where recno=:recno") +
              (complementar ? QString()
                            : QStringLiteral(" and coalesce(autorizacao,'') not in ('Autorizado','Cancelada',"
                                             "'Denegada')")),
          v, rede_) > 0)
    return true;
  // No row changed: either the row was settled meanwhile, or it already holds
  // every value of this send (the same note sent again here), which goes on.
  const QStringList agora = sql::Linha(rede_, QStringLiteral("select autorizacao,notafiscal from danfe where recno=:recno"),
                                       {{QStringLiteral("recno"), linha.value(0)}});
  const QString estado = agora.value(0).trimmed();
  if (complementar || !resolvidas.contains(estado)) return true;
  Mensagem(Msg(QStringLiteral(", a nota fiscal [") + agora.value(1) + QStringLiteral("] do movimento [") + numero +
               QStringLiteral("] está ") +
               (estado == u"Autorizado" ? QStringLiteral("autorizada") : estado.toLower()) +
               QStringLiteral(" por outra estação enquanto esta a enviava: nada foi enviado aqui, abra o movimento de "
                              "novo")),
           QStringLiteral("Atenção"), QStringLiteral("OK"));
  return false;
}

void FluxoNFe::GravaDanfeBackup(const QString& arquivo, const QString& empresa, const QString& cliente,
                                const QString& notaFiscal, const QString& numero, const QString& maquina) {
  const QString nome = NomeSemPasta(arquivo);
  QFile f(CaminhoPrograma(QStringLiteral("\\nfe\\backup\\") + nome));
  QString xml;
  if (f.open(QIODevice::ReadOnly)) xml = QString::fromUtf8(f.readAll());
  const EstadoBackup e = EstadoDoBackup(xml);
  const QString danfe = nome.left(nome.indexOf(QLatin1String(".xml"), 0, Qt::CaseInsensitive) < 0
                                      ? nome.size()
                                      : nome.indexOf(QLatin1String(".xml"), 0, Qt::CaseInsensitive));
  sql::Executa(rede_,
               QStringLiteral("insert into danfe (empresa,cliente,tiponfcnfe,notafiscal,danfe,xmlx,numero,maquina,"
                              "autorizacao,ambiente,datahora) values (:empresa,:cliente,'NFE',:nota,:danfe,:xml,"
                              ":numero,:maquina,:estado,:ambiente,now())"),
               {{QStringLiteral("empresa"), empresa},
                {QStringLiteral("cliente"), cliente},
                {QStringLiteral("nota"), CompletaZeros(notaFiscal.trimmed().toLongLong(), 8)},
                {QStringLiteral("danfe"), danfe},
                {QStringLiteral("xml"), xml.toUtf8()},
                {QStringLiteral("numero"), numero},
                {QStringLiteral("maquina"), maquina},
                {QStringLiteral("estado"), e.Autorizacao},
                {QStringLiteral("ambiente"), e.Ambiente}});
  Lista.Abre(SqlListaDanfeNFe(QStringLiteral("danfe=:danfe and tiponfcnfe='NFE'")),
             {{QStringLiteral("danfe"), danfe}});
}

// ---------------------------------------------------------------------------
// Reprint
// ---------------------------------------------------------------------------

void FluxoNFe::ReimprimeNota() {
  // The movement's own note, also when the list shows another row or none.
  const QString empresa = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  const QString numero = Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento;
  if (Lista.Atual < 0 || Lista.Atual >= Lista.Quantidade() || Lista.Linha(Lista.Atual).Numero != numero ||
      Lista.Linha(Lista.Atual).Empresa != empresa)
    Lista.Abre(SqlListaDanfeNFe(QStringLiteral("empresa=:empresa and numero=:numero and tiponfcnfe='NFE'")),
               {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}});
  if (Lista.Atual < 0) return;
  const LinhaRegistro l = Lista.Linha(Lista.Atual);
  const QString xml = sql::Valor(rede_, QStringLiteral("select xmlx from danfe where recno=:recno"),
                                 {{QStringLiteral("recno"), l.Recno}});
  ConfigurarComponenteNFe();
  nfe_->NotasFiscais().Clear();
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\nfe\\") + NomeSemPasta(l.Danfe) + QStringLiteral(".xml"));
  // The component reads the note from this file.
  if (const QString falha = gravaTextoEmissao(arquivo, xml); !falha.isEmpty()) {
    Mensagem(Msg(QStringLiteral(", o DANFE não foi impresso: ") + falha), QStringLiteral("Atenção"),
             QStringLiteral("OK"));
    return;
  }
  try {
    nfe_->NotasFiscais().LoadFromFile(arquivo);
  } catch (const std::exception&) {
  }
  QFile::remove(arquivo);
  if (nfe_->NotasFiscais().Count() == 0) return;
  nfe_->NotasFiscais().Imprimir();
}

// ---------------------------------------------------------------------------
// "Gera e envia"
// ---------------------------------------------------------------------------

bool FluxoNFe::CriarEnviar(RemetenteNFe remetente) {
  if (Doc.Finalidade == FinalidadeNFe::CartaCorrecao && remetente == RemetenteNFe::CriarEnviar)
    return EnviaCartaCorrecao() == DesfechoCarta::Enviada;
  NotaJaEmitida = false;
  Envio.RecnoDanfe.clear();
  // The key of the note being sent lives for this send only, however it ends.
  // A complementary note's own number and code give way on the screen to the
  // movement's note again.
  const auto esquece = qScopeGuard([this] {
    Envio.Chave.clear();
    Envio.Linhas.clear();
    Envio.RecnoDanfe.clear();
    if (!Envio.NumeroDoMovimento.isEmpty()) {
      Doc.EdtNumeroNF = Envio.NumeroDoMovimento;
      Doc.Edt_Cnf = Envio.CodigoDoMovimento;
    }
    Envio.NumeroDoMovimento.clear();
    Envio.CodigoDoMovimento.clear();
    Envio.ChaveReferenciada.clear();
  });
  // One workstation at a time builds and sends the movement's note: two that
  // both read it not yet issued would both issue it (two FS-DA DANFEs of one
  // note, two sends). Held from the build's reading of the note's row to the
  // writing of the answer; the row is read again once it is held. A preview
  // writes nothing and takes none.
  const QString empresa = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  const QString numero = Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento;
  TTravaRede trava(NomeTravaEnvioNFe(empresa, numero));
  if (remetente != RemetenteNFe::Visualizar &&
      !TomaEnvioDoMovimento(trava, numero,
                            InteiroDoTexto(Doc.EdtNumeroNF).value_or(0) > 0 ? Doc.EdtNumeroNF : QString()))
    return false;
  ConfigurarComponenteNFe();
  if (!MontarNFe(remetente)) {
    // The build stops at a note already issued, which is printed in its place
    // (a complementary note is built and sent all the same).
    if (!ReimprimirEmitida) return false;
    ReimprimeNota();
    return true;
  }
  return Transmite(remetente);
}

QString NomeTravaEnvioNFe(const QString& Empresa, const QString& Numero) {
  return QStringLiteral("envio NF-e [%1] [%2]").arg(Empresa.trimmed(), Numero.trimmed()).left(100);
}

bool FluxoNFe::TomaEnvioDoMovimento(TTravaRede& Trava, const QString& Numero, const QString& Nota) {
  if (Trava.Toma(rede_)) return true;
  const QString qual = Nota.trimmed().isEmpty() ? QString() : QStringLiteral(" [") + Nota.trimmed() + u']';
  Mensagem(Msg(QStringLiteral(", a nota fiscal") + qual + QStringLiteral(" do movimento [") + Numero +
               QStringLiteral("] está sendo enviada para a Sefaz em outra estação: aguarde o fim do envio e confira a "
                              "situação dela !!!")),
           QStringLiteral("Atenção"), QStringLiteral("OK"));
  return false;
}

bool FluxoNFe::Transmite(RemetenteNFe remetente) {
  TKvNFe& nfe = *nfe_;
  Respostas.clear();
  Envio.Duplicidade = false;
  NotaFiscal* nota = nfe.NotasFiscais().Count() > 0 ? nfe.NotasFiscais().GetItem(0) : nullptr;
  if (!nota) return false;
  const QString tabela = Doc.EdtArquivo.isEmpty() ? TabelaDoMovimento(Numero) : Doc.EdtArquivo;
  const QString empresa = Doc.EdtEmpresa.isEmpty() ? Empresa : Doc.EdtEmpresa;
  const QString numero = Doc.EdtNumeroDocumento.isEmpty() ? Numero : Doc.EdtNumeroDocumento;

  // The preview: the XML and the DANFE, the rule findings; nothing stored.
  if (remetente == RemetenteNFe::Visualizar) {
    nfe.NotasFiscais().GerarNFe();
    try {
      nfe.NotasFiscais().Imprimir();
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception&) {
    }
    // The preview's XML is only a copy to look at: the log tells when it is missing.
    if (const QString falha = gravaTextoEmissao(CaminhoPrograma(QStringLiteral("\\xml_Previa.xml")), nota->GerarXML());
        !falha.isEmpty())
      GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), QStringLiteral("Prévia sem XML: ") + falha);
    QString erros;
    nfe.NotasFiscais().ValidarRegrasdeNegocios(erros);
    if (!erros.trimmed().isEmpty())
      Mensagem(QStringLiteral("Erros de validação: \r\n") + erros, QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }

  const bool normal = Doc.Finalidade == FinalidadeNFe::Normal;
  bool consultou = false;
  const DespachoEmissao despacho = DespachoDaForma(Estado.FormaEmissao, Scan);
  // The movement's rows, on the row of the note being sent once it has one (a
  // complementary note's own row, never the movement's settled note's).
  auto listaDoMovimento = [&] {
    Lista.Abre(SqlListaDanfeNFe(QStringLiteral("empresa=:empresa and numero=:numero and tiponfcnfe='NFE'")),
               {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}});
    Lista.Atual = Lista.Quantidade() > 0 ? 0 : -1;
    for (int k = 0; !Envio.RecnoDanfe.isEmpty() && k < Lista.Quantidade(); ++k)
      if (Lista.Linha(k).Recno == Envio.RecnoDanfe) Lista.Atual = k;
  };
  auto autorizacaoDaLista = [&] {
    return Lista.Atual >= 0 ? Lista.Linha(Lista.Atual).Autorizacao : QString();
  };
  // A note another workstation cancelled while the authority answered here: its
  // row kept, the sender told, the send ends there.
  auto recusaCancelada = [&](const QString& nota, const QString& estado) {
    AvisaCanceladaEmOutraEstacao(nota, numero, estado);
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    return false;
  };
  // The "100245" purpose question: the return purpose chosen and its page asked.
  auto perguntaDevolucao = [&](const QString& texto) {
    if (Mensagem(texto, QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") return;
    Doc.Finalidade = FinalidadeNFe::Devolucao;
    SalvarConfig();
    PaginaPedida = QStringLiteral("NotaReferenciadas");
  };

  if (despacho == DespachoEmissao::Online) {
    ApagaTodosXml(QStringLiteral("nfe"));
    nfe.NotasFiscais().GerarNFe();
    nfe.NotasFiscais().Assinar();
    // The key of this note, never the one of the last note sent.
    Envio.Chave = nota->NumID();
    if (!GravaDanfePendente()) return false;
    if (normal) {
      QFile::remove(CaminhoPrograma(QStringLiteral("\\xmlrel.xml")));
      try {
        enviaLoteNFe(nfe, Envio, false);
      } catch (const EAbort&) {
        throw;
      } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        Respostas = respostaEnvio(nfe);
        MostrarRespostaXml();
        switch (ClasseErroEnvio(m)) {
          case ErroEnvio::Devolucao:
            perguntaDevolucao(Msg(QStringLiteral(", erro ao tentar gerar: ") + m +
                                  QStringLiteral("\r\nEssa nota está com um CFOP de devolução, deseja que o sistema "
                                                 "habilite a finalidade como Devolução? \r\nSerá necessário indicar o "
                                                 "documento de referência!")));
            break;
          case ErroEnvio::Denegacao:
            Mensagem(Msg(QStringLiteral(", erro ao tentar gerar: ") + m + QStringLiteral("\r\n") +
                         TextoDenegacaoCadastral()),
                     QStringLiteral("Atenção"), QStringLiteral("OK"));
            break;
          case ErroEnvio::Duplicidade:
            listaDoMovimento();
            if (Lista.Quantidade() > 0) {
              if (!xmlDaNota(nota).trimmed().isEmpty()) {
                Mensagem(Msg(QStringLiteral(", erro ao tentar gerar: ") + m + QStringLiteral("\r\n") +
                             TextoRemontaDuplicidade()),
                         QStringLiteral("Atenção"), QStringLiteral("OK"));
                Consultar();
                listaDoMovimento();
                if (autorizacaoDaLista().toLower() != u"autorizado")
                  Mensagem(Msg(QStringLiteral(", não foi possível remontar, favor verificar!")),
                           QStringLiteral("Atenção"), QStringLiteral("OK"));
                else
                  ImprimirDanfe();
              } else {
                Mensagem(m, QStringLiteral("Atenção"), QStringLiteral("OK"));
              }
            }
            break;
          case ErroEnvio::Outro: {
            // A layout refusal names the item and the field; the raw text stays in the log.
            QMap<int, QString> itens;
            for (int i = 0; i < nota->NFe.det.Count(); ++i) {
              const TProd& p = nota->NFe.det.Items(i)->prod;
              itens.insert(p.nItem, p.cProd + QStringLiteral(" - ") + p.xProd.section(u'\r', 0, 0));
            }
            const QString explicado = ExplicaRecusaEsquema(m, itens);
            if (explicado != m) GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("NFE"), m);
            Mensagem(explicado == m ? m : Msg(QStringLiteral(", ") + explicado), QStringLiteral("Atenção"),
                     QStringLiteral("OK"));
            listaDoMovimento();
            break;
          }
        }
        return false;
      }
      // The attachments of the DANFE's e-mail, the print, the pending row again.
      if (const QString falha = gravaTextoEmissao(CaminhoPrograma(QStringLiteral("\\xmlrel.xml")), xmlDaNota(nota));
          !falha.isEmpty())
        Mensagem(Msg(QStringLiteral(", a nota continua gravada no banco de dados, mas o XML não irá anexo ao e-mail "
                                    "do DANFE: ") +
                     falha),
                 QStringLiteral("Atenção"), QStringLiteral("OK"));
      AnexaBoletosDaNota();
      // Authorised, in time (100) or out of it (150): the DANFE goes with the goods.
      if (nota->Processada() && (nota->cStat() == 100 || nota->cStat() == 150)) {
        try {
          nfe.NotasFiscais().Imprimir();
        } catch (const EAbort&) {
          throw;
        } catch (const std::exception& e) {
          Mensagem(Msg(QStringLiteral(", o DANFE não foi impresso: ") + QString::fromUtf8(e.what())),
                   QStringLiteral("Atenção"), QStringLiteral("OK"));
        }
      }
      if (!nota->Processada()) GravaDanfePendente();
      listaDoMovimento();
      // A note without its protocol (the batch still in processing, a duplicity)
      // is resolved by the query, which records what the authority holds.
      if (Envio.Duplicidade ||
          (!nota->Processada() && autorizacaoDaLista().toLower().contains(QLatin1String("pendente")))) {
        Consultar();
        consultou = true;
        nota = nfe.NotasFiscais().Count() > 0 ? nfe.NotasFiscais().GetItem(0) : nullptr;
        if (!nota) return false;
        listaDoMovimento();
        if (autorizacaoDaLista() == u"Autorizado") {
          try {
            nfe.NotasFiscais().Imprimir();
          } catch (const EAbort&) {
            throw;
          } catch (const std::exception&) {
          }
        }
      } else if (!sessao_.Config.emitirnfcefinalvenda) {
        MostraErroNfe();
      }
    } else {
      try {
        enviaLoteNFe(nfe, Envio, true);
      } catch (const EAbort&) {
        throw;
      } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        if (ClasseErroEnvio(m) == ErroEnvio::Devolucao)
          perguntaDevolucao(Msg(QStringLiteral(", segue erro: ") + m +
                                QStringLiteral("\r\n\r\n>> Essa nota está com um CFOP de devolução, deseja que o "
                                               "sistema habilite a finalidade como Devolução? \r\nSerá necessário "
                                               "indicar a nota referenciada!")));
        else
          Mensagem(m, QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
      }
      if (!nota->Processada()) GravaDanfePendente();
      listaDoMovimento();
      // The movement marks the note it refers to (a complementary note of
      // its own refers to the movement's note).
      const QString referida = Envio.NumeroDoMovimento.isEmpty()
                                   ? Lista.Linha(std::max(0, Lista.Atual)).NotaFiscal
                                   : CompletaZeros(InteiroDoTexto(Envio.NumeroDoMovimento).value_or(0), 8);
      sql::Executa(rede_, QStringLiteral("update %1 set placa=:placa where recno=:recno").arg(tabela),
                   {{QStringLiteral("placa"), QString(QStringLiteral("Nota Referênciada ") + referida.right(6))},
                    {QStringLiteral("recno"), Doc.EdtRecno}});
      if (!sessao_.Config.emitirnfcefinalvenda) MostraErroNfe();
    }
  } else if (despacho == DespachoEmissao::Fsda) {
    nfe.NotasFiscais().GerarNFe();
    nfe.NotasFiscais().Assinar();
    const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\fsda"));
    QDir().mkpath(pasta);
    Mensagem(Msg(QStringLiteral(", Gerado nota em ") + TextoFsda() + pasta + QStringLiteral("\\")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    try {
      nfe.NotasFiscais().Imprimir();
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception&) {
    }
    // The copy is named after the note's key (never a path of the list's text).
    nota->GravarXML(SoNumeros(nota->NumID()) + QStringLiteral("-nfe.xml"), pasta);
  } else if (despacho == DespachoEmissao::Scan) {
    nota->NFe.ide.tpEmis = teSCAN;
    nota->NFe.ide.dhCont = TextoParaDataHora(Doc.EdtDataHoraContingencia);
    nota->NFe.ide.xJust = Doc.EdtMotivoContingencia;
    nfe.NotasFiscais().GerarNFe();
    nfe.NotasFiscais().Assinar();
    Envio.Chave = nota->NumID();
    if (!GravaDanfePendente()) return false;
    try {
      enviaLoteNFe(nfe, Envio, true);
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& e) {
      Mensagem(QString::fromUtf8(e.what()), QStringLiteral("Envio de NFe em modo SCAN"), QStringLiteral("OK"));
      return false;
    }
    if (!nota->Processada()) GravaDanfePendente();
    listaDoMovimento();
    if (!Envio.Duplicidade && !autorizacaoDaLista().toLower().contains(QLatin1String("pendente"))) {
      Mensagem(nfe.WebServices().RetRecepcao->xMotivo, QStringLiteral("Envio de NFe em modo SCAN"),
               QStringLiteral("OK"));
    } else {
      Consultar();
      consultou = true;
      nota = nfe.NotasFiscais().Count() > 0 ? nfe.NotasFiscais().GetItem(0) : nullptr;
      if (!nota) return false;
    }
  }

  // The answer: the query's when it was asked, else the send's.
  if (despacho == DespachoEmissao::Online || despacho == DespachoEmissao::Scan) {
    if (!consultou) Respostas = respostaEnvio(nfe);
    const int cStat = nota->cStat();
    QString estado;
    if (consultou) {
      estado = StatusDaResposta(Respostas);
    } else if (NotaDenegada(cStat)) {
      QString motivo;
      StatusDaResposta(Respostas, &motivo);
      Mensagem(Msg(QStringLiteral(", ") + (motivo.isEmpty() ? nota->Msg() : motivo)), QStringLiteral("Atenção"),
               QStringLiteral("OK"));
    } else {
      estado = TestaXml(Respostas);
      if (estado == u"0") {
        listaDoMovimento();
        return false;
      }
    }
    if (!estado.isEmpty() && estado != u"0" && !consultou) {
      // Paired entry movement, the row's XML and status, the stamp: one posting.
      const QString xml = xmlDaNota(nota);
      const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\Backup"));
      QDir().mkpath(pasta);
      listaDoMovimento();
      const LinhaRegistro linha = Lista.Linha(std::max(0, Lista.Atual));
      nota->GravarXML(NomeSemPasta(linha.Danfe.isEmpty() ? SoNumeros(nota->NumID()) + QStringLiteral("-nfe")
                                                          : linha.Danfe) +
                          QStringLiteral(".xml"),
                      pasta);
      const QStringList par = numero.contains(QLatin1String("SI"), Qt::CaseInsensitive)
                                  ? sql::Linha(rede_,
                                               QStringLiteral("select placa,observacao,serie,modelo,empresa,numero "
                                                              "from %1 where recno=:recno")
                                                   .arg(tabela),
                                               {{QStringLiteral("recno"), Doc.EdtRecno}})
                                  : QStringList();
      // A note another workstation cancelled while the authority answered here
      // (it queried the note, found it authorised and cancelled it) stays
      // cancelled: its row, read again under lock, decides before anything of
      // this answer is written.
      QString cancelada;
      ExecutaLancamento(
          [&] {
            cancelada.clear();
            if (!linha.Recno.isEmpty() &&
                sql::Valor(rede_, QStringLiteral("select autorizacao from danfe where recno=:recno for update"),
                           {{QStringLiteral("recno"), linha.Recno}})
                        .trimmed() == u"Cancelada" &&
                estado != u"Cancelada") {
              cancelada = linha.NotaFiscal;
              return;
            }
            sql::Executa(rede_,
                         QStringLiteral("update %1 set emissao=:emissao,tiponota='E' where recno=:recno and (emissao "
                                        "is null or emissao='0000-00-00')")
                             .arg(tabela),
                         {{QStringLiteral("emissao"), DataHoraSqlSemAspas(Doc.EdtDataEmissao)},
                          {QStringLiteral("recno"), Doc.EdtRecno}});
            // The paired entry mirrors the movement's note, never a complementary one's.
            if (Envio.NumeroDoMovimento.isEmpty() && par.value(0).contains(QLatin1String("EI"), Qt::CaseInsensitive)) {
              // The paired entry as the movement documents find it (its
              // company the exit names); a pair that names none back, by the
              // company the observation gives.
              const DocumentoParInterno entrada = ParInternoDoMovimento(rede_, par.value(4), par.value(5), par.value(0));
              ParametrosSql valores{{QStringLiteral("nf"), CompletaZeros(Doc.EdtNumeroNF.trimmed().toLongLong(), 6)},
                                    {QStringLiteral("serie"), par.value(2)},
                                    {QStringLiteral("modelo"), par.value(3)},
                                    {QStringLiteral("danfe"), SoNumeros(nota->NFe.procNFe.chNFe)},
                                    {QStringLiteral("emissao"), DataHoraSqlSemAspas(Doc.EdtDataEmissao)}};
              QString onde;
              if (entrada.Recno > 0) {
                onde = QStringLiteral("recno=:recno");
                valores.append({QStringLiteral("recno"), entrada.Recno});
              } else {
                onde = QStringLiteral("numero=:numero and empresa=:empresa");
                valores.append({QStringLiteral("numero"), par.value(0)});
                valores.append({QStringLiteral("empresa"), EmpresaDoPar(par.value(1), par.value(0))});
              }
              sql::Executa(rede_,
                           QStringLiteral("update %1 set nf=:nf,serie=:serie,modelo=:modelo,danfe=:danfe,"
                                          "emissao=:emissao where ")
                                   .arg(tabela) +
                               onde,
                           valores);
            }
            if (!linha.Recno.isEmpty())
              sql::Executa(rede_, QStringLiteral("update danfe set xmlx=:xml,autorizacao=:estado where recno=:recno"),
                           {{QStringLiteral("xml"), xml.toUtf8()},
                            {QStringLiteral("estado"), estado},
                            {QStringLiteral("recno"), linha.Recno}});
          },
          rede_);
      if (!cancelada.isEmpty()) return recusaCancelada(cancelada, estado);
    }
  } else if (despacho == DespachoEmissao::Fsda) {
    sql::Executa(rede_,
                 QStringLiteral("update %1 set emissao=:emissao,tiponota='E' where recno=:recno and (emissao is null "
                                "or emissao='0000-00-00')")
                     .arg(tabela),
                 {{QStringLiteral("emissao"), DataHoraSqlSemAspas(Doc.EdtDataEmissao)},
                  {QStringLiteral("recno"), Doc.EdtRecno}});
  }

  // Closing steps: the note recorded; the ICMS values written back; the stamp;
  // the row's time; a denied note settled.
  MostrarRespostaXml();
  if (despacho == DespachoEmissao::Nada) nfe.NotasFiscais().GerarNFe();
  if (!GravarNotaDanfe())
    return recusaCancelada(CompletaZeros(nota->NFe.ide.nNF, 8), StatusNotaDanfe(nota->Msg(), Estado.FormaEmissao));
  listaDoMovimento();
  const int cStat = nota->cStat();
  const QString recnoLista = Lista.Atual >= 0 ? Lista.Linha(Lista.Atual).Recno : QString();
  ExecutaLancamento(
      [&] {
        // A complementary note's values are an addition to the movement's
        // note: they never replace the movement's own.
        if (TKvNFe::CstatGuardaIcms(cStat) && Envio.NumeroDoMovimento.isEmpty()) {
          const TICMSTot& t = nota->NFe.total.ICMSTot;
          sql::Executa(rede_,
                       QStringLiteral("update %1 set ValorBCIcms=:bc,ValorIcms=:icms,ValorBCIcmsST=:bcst,"
                                      "ValorIcmsST=:st where recno=:recno")
                           .arg(tabela),
                       {{QStringLiteral("bc"), double(t.vBC)},
                        {QStringLiteral("icms"), double(t.vICMS)},
                        {QStringLiteral("bcst"), double(t.vBCST)},
                        {QStringLiteral("st"), double(t.vST)},
                        {QStringLiteral("recno"), Doc.EdtRecno}});
          // Each item's values to the line it was built from.
          const QStringList& itens = Envio.Linhas;
          for (int k = 0; k < itens.size() && k < nota->NFe.det.Count(); ++k) {
            const TICMS& i = nota->NFe.det.GetItem(k)->imposto.ICMS;
            // The values the item's group carries, decided as the group was built.
            const bool soma = IcmsProprioNoXml(nota->NFe, i), st = IcmsSTNoXml(nota->NFe, i);
            sql::Executa(rede_,
                         QStringLiteral("update %1det set ValorBCIcms=:bc,ValorIcms=:icms,ValorBCIcmsST=:bcst,"
                                        "ValorIcmsST=:st where recno=:recno")
                             .arg(tabela),
                         {{QStringLiteral("bc"), soma ? double(i.vBC) : 0.0},
                          {QStringLiteral("icms"), soma ? double(i.vICMS) : 0.0},
                          {QStringLiteral("bcst"), st ? double(i.vBCST) : 0.0},
                          {QStringLiteral("st"), st ? double(i.vICMSST) : 0.0},
                          {QStringLiteral("recno"), itens[k]}});
          }
        }
        if (nota->Msg().toUpper().contains(QLatin1String("AUTORIZADO")))
          sql::Executa(rede_,
                       QStringLiteral("update %1 set emissao=:emissao,tiponota='E' where recno=:recno and (emissao is "
                                      "null or emissao='0000-00-00')")
                           .arg(tabela),
                       {{QStringLiteral("emissao"), DataHoraSqlSemAspas(Doc.EdtDataEmissao)},
                        {QStringLiteral("recno"), Doc.EdtRecno}});
        if (!recnoLista.isEmpty())
          sql::Executa(rede_, QStringLiteral("update danfe set datahora=now() where recno=:recno"),
                       {{QStringLiteral("recno"), recnoLista}});
      },
      rede_);
  if (NotaDenegada(cStat) && !recnoLista.isEmpty()) {
    sql::Executa(rede_, QStringLiteral("update danfe set autorizacao='Denegada' where recno=:recno"),
                 {{QStringLiteral("recno"), recnoLista}});
    // A complementary note of its own is denied alone: the movement's note,
    // authorised, and the movement stay as they are.
    if (!Envio.NumeroDoMovimento.isEmpty()) {
      Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
      return true;
    }
    const bool manter = Mensagem(Msg(QStringLiteral(", Nota Fiscal Denegada será cancelada. Manter a venda para "
                                                    "reemitir Nota Fiscal ?")),
                                 QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM";
    ManterNota = manter;
    ApagarNota = !manter;
    const LinhaRegistro l = Lista.Linha(Lista.Atual);
    CancelarNotaFiscalNFE(l.Numero, l.Empresa);
    sql::Executa(rede_, QStringLiteral("update danfe set autorizacao='Denegada' where recno=:recno"),
                 {{QStringLiteral("recno"), recnoLista}});
  }
  Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
  return true;
}

}  // namespace nfetela
