// The NFC-e of a stored sale: checks, online or offline issuing, numbering, the
// note, sending with its automatic repairs, the register and the DANFE.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/EntradasDoDocumento.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/KvDFeException.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvFiscalUtil.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfce {

void PreencheVaziaNoMovimento(TZConnection* Rede, const QString& Tabela, const char* Coluna, const QString& Valor,
                              const QString& Empresa, const QString& Numero) {
  const QString c = QLatin1String(Coluna);
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("update %1 set %2=:v where empresa=:e and numero=:n and (%2 is null or "
                                            "trim(%2)='')")
                                 .arg(Tabela, c),
                             {{QStringLiteral("v"), Valor}, {QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}},
                             Rede);
      },
      Rede);
}

namespace {

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The systems whose till never previews the DANFE of a sale.
bool sistemaDeCaixa(const VendaNFCe& Venda) {
  const QString s = sistemaAtivo(Venda).toUpper();
  return !s.isEmpty() && QStringLiteral("PET,FRENTE DE CAIXA,TEMERI,VIRIR,OFICINA,DURUDUD,BRISVEL").contains(s);
}

bool previa(const VendaNFCe& Venda) {
  return !((sistemaDeCaixa(Venda) && emitirNfceFinalVenda(Venda)) || sessaoDe(Venda).Config.poyntativo);
}

}  // namespace

void ContextoNFCe::progresso(const QString& texto) {
  if (!semDialogos()) MostraProgresso(QString(), QStringLiteral("andamento"), texto, 1, 0);
}

void ContextoNFCe::imprime(bool duasVias) {
  TKvNFeDANFCe& danfe = DanfeNFCe();
  danfe.Impressora = config().ImpressoraNotaConsumidor;
  danfe.MostraPreview = previa(Ger.Venda) && !Ger.Venda.Automatica;
  pausa(2000);
  KvNFCe().NotasFiscais().Imprimir();
  if (duasVias) {
    pausa(2000);
    KvNFCe().NotasFiscais().Imprimir();
  }
  pausa(2000);
}

// The reply lines of the authorisation result, as the authority gave them.
QStringList ContextoNFCe::respostaResultado() {
  const QString r = nfcetela::RespostaDoResultado(KvNFCe());
  return r.isEmpty() ? QStringList() : QStringList{r};
}

QStringList ContextoNFCe::respostaConsulta() {
  const QString r = nfcetela::RespostaDaConsulta(KvNFCe());
  return r.isEmpty() ? QStringList() : QStringList{r};
}

bool ContextoNFCe::consulta(QString* erro) {
  try {
    KvNFCe().WebServices().Consulta->Limpar();
    return KvNFCe().Consultar();
  } catch (const std::exception& e) {
    if (erro) *erro = texto(e);
    return false;
  }
}

// After an authorising query, the note takes the protocol it was missing.
void ContextoNFCe::copiaProtocolo() {
  NotaFiscal* n = notaAtual();
  TNFeConsulta& c = *KvNFCe().WebServices().Consulta;
  if (!n || !c.protNFe || !n->NFe.procNFe.nProt.isEmpty()) return;
  n->NFe.procNFe.nProt = c.protNFe->nProt;
  n->NFe.procNFe.digVal = c.protNFe->digVal;
}

// Steps of the state after the note was sent (or kept offline); false when a
// cancellation stored at another workstation kept the answer out.
bool ContextoNFCe::registraResultado(const QString& estado) {
  NotaFiscal* n = notaAtual();
  const TdfeTipoEmissao tipo = KvNFCe().Configuracoes()->Geral()->FormaEmissao;
  const int cStat = n ? n->cStat() : 0;
  const bool denegada = cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302;
  const QString tabela = Ger.Tabela;
  // The recording is one posting: the register row with its XML and state, the
  // document's emission date and type, and the ICMS written back. A note
  // another workstation cancelled while the authority answered here (it queried
  // the note, found it authorised and cancelled it) stays cancelled: its rows,
  // read under lock, decide before anything of this answer is written.
  bool cancelada = false;
  ExecutaLancamento(
      [&] {
        cancelada = canceladaNoRegistro(Ger.Empresa, Ger.Numero, estado);
        if (cancelada) return;
        if (estado != u"0" && !estado.isEmpty() && n) {
          executa(QStringLiteral("update %1 set emissao=%2,tiponota='E' where empresa =%3 and numero=%4")
                      .arg(tabela,
                           DataHoraSql(DeTDateTime(n->NFe.ide.dhEmi).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))),
                           EntreAspas(Ger.Empresa), EntreAspas(Ger.Numero)));
        }
        GravaNotaDanfe(Ger.Empresa, Ger.Cliente, Ger.Numero);
        if (estado != u"0" && !estado.isEmpty() && n)
          executaComXml(QStringLiteral("update danfe set xmlx=:xml,autorizacao=%1 where empresa=%2 and numero=%3 and "
                                       "tiponfcnfe='NFC'")
                            .arg(EntreAspas(denegada ? QStringLiteral("Denegada") : estado), EntreAspas(Ger.Empresa),
                                 EntreAspas(Ger.Numero)),
                        n->XMLOriginal());
        if (n && TKvNFe::CstatGuardaIcms(cStat)) gravaIcmsDocumento();
        if (tipo == teNormal || tipo == teOffLine) {
          executa(
              QStringLiteral("update %1 set emissao=%2,tiponota='E' where empresa =%3 and numero=%4 and (emissao is "
                             "null or emissao='0000-00-00')")
                  .arg(tabela, agoraSql(), EntreAspas(Ger.Empresa), EntreAspas(Ger.Numero)));
          executa(
              QStringLiteral("update danfe set datahora=%1 where empresa =%2 and numero=%3 and tiponfcnfe='NFC' and "
                             "(datahora is null or datahora='0000-00-00')")
                  .arg(agoraSql(), EntreAspas(Ger.Empresa), EntreAspas(Ger.Numero)));
        }
        if (denegada)
          executa(QStringLiteral("update danfe set autorizacao='Denegada' where empresa=%1 and numero=%2 and "
                                 "tiponfcnfe='NFC'")
                      .arg(EntreAspas(Ger.Empresa), EntreAspas(Ger.Numero)));
      },
      rede());
  if (cancelada) {
    const QString texto = msgUsuario(textoCanceladaNoRegistro(Ger.Numero, estado));
    GravaLog(QStringLiteral("NFCe"), texto);
    if (Ger.Interativo) avisa(texto);
    return false;
  }
  // The XML copy in the backup folder, once the state is decided.
  if (estado != u"0" && !estado.isEmpty() && n) {
    GuardaXmlBackup(linhaDanfe(Ger.Empresa, Ger.Numero).Danfe);
    pausa(1000);
  }
  SalvaXmlTemp(Ger.Resposta);
  pausa(1000);
  if (denegada && Ger.Interativo)
    avisa(
        msgUsuario(QStringLiteral("a nota fiscal foi denominada como DENEGADA, verifique o procedimento a ser "
                                  "feito. Caso deseje cancelar, tente o procedimento pelo movimento de estoque, ou "
                                  "entre em contato com a SEFAZ para verificar o motivo!")));
  return true;
}

// Sends the filled note (or keeps it offline) and records the result; false when
// the flow restarted itself for a repair.
void ContextoNFCe::enviaNota(int Reparos) {
  TKvNFe& nfe = KvNFCe();
  const TdfeTipoEmissao tipo = nfe.Configuracoes()->Geral()->FormaEmissao;
  NotaFiscal* nota = notaAtual();
  if (tipo == teOffLine) {
    TIde& ide = nota->NFe.ide;
    ide.tpEmis = teOffLine;
    ide.finNFe = fnNormal;
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcPresencial;
    ide.tpImp = tiNFCe;
    nfe.NotasFiscais().Assinar();
    nfe.NotasFiscais().Validar();
    fechaProgresso();
    // A note another workstation cancelled meanwhile gets no receipt.
    if (!registraResultado(QStringLiteral("0"))) return;
    try {
      imprime(true);
    } catch (const std::exception& e) {
      avisa(msgUsuario(QStringLiteral("erro ao imprimir NFCE: \r\n") + texto(e)));
    }
    return;
  }
  if (tipo != teNormal) {
    // Neither sent nor printed here: recorded pending until an authority says.
    nfe.NotasFiscais().Assinar();
    registraResultado(QStringLiteral("0"));
    return;
  }
  ApagaXmlPasta(pastaTrabalho());
  Ger.Resposta.clear();
  nfe.NotasFiscais().Assinar();
  nfe.NotasFiscais().Validar();
  // Written before the call and committed by itself: a crash while waiting leaves
  // a pending row with the signed XML, which the query by key resolves.
  RegistraDanfeNFCe(Ger.Empresa, Ger.Numero, Ger.Resposta);
  progresso(QStringLiteral("Enviando dados para sefaz..."));
  QString rejeicao;
  try {
    nfe.NotasFiscais().GerarNFe();
  } catch (const std::exception& e) {
    rejeicao = texto(e);
  }
  progresso(QStringLiteral("Nfce Gerada ..."));
  try {
    if (!nfe.Enviar(0, false, false, false) && Ger.Interativo) fechaProgresso();
  } catch (const std::exception& e) {
    rejeicao = texto(e);
    if (!nfcetela::ChaveDuplicidadeOffline(rejeicao).isEmpty()) {
      // Issued offline before: the note becomes that offline note and is queried.
      nfe.Configuracoes()->Geral()->FormaEmissao = teOffLine;
      nota->NFe.ide.tpEmis = teOffLine;
      nota->NFe.ide.dhCont = nota->NFe.ide.dhEmi;
      if (nota->NFe.ide.xJust.isEmpty()) nota->NFe.ide.xJust = QStringLiteral("Sem acesso a internet");
      nfe.NotasFiscais().Assinar();
      try {
        nfe.NotasFiscais().GerarNFe();
      } catch (...) {
      }
      // Queried by the note itself: a query by key would empty the note list.
      nfe.WebServices().Consulta->Limpar();
      try {
        nfe.Consultar();
      } catch (...) {
      }
      nfe.Configuracoes()->Geral()->FormaEmissao = teNormal;
    }
  }
  progresso(QStringLiteral("Salvando Danfe ..."));
  RegistraDanfeNFCe(Ger.Empresa, Ger.Numero, Ger.Resposta);
  Ger.Resposta = respostaResultado();
  progresso(QStringLiteral("Testando Xml..."));
  QString estado =
      TestaXmlNFCe(Ger.Resposta.join(QString()), Ger.Interativo && !config().poyntativo && !Ger.Venda.Automatica);
  if (nota->cStat() == 100 || nota->cStat() == 150) estado = QStringLiteral("Autorizado");
  if (estado == u"0") {
    progresso(QStringLiteral("Consultando a Sefaz..."));
    QString erro;
    consulta(&erro);
    Ger.Resposta = respostaConsulta();
    SalvaXmlTemp(Ger.Resposta);
    estado = TestaXmlNFCe(Ger.Resposta.join(QString()), false);
    if (estado.toLower() == u"autorizado") copiaProtocolo();
  }
  if (!Ger.Venda.Automatica) fechaProgresso();
  try {
    RegistraDanfeNFCe(Ger.Empresa, Ger.Numero, Ger.Resposta);
  } catch (const std::exception& e) {
    if (Ger.Interativo && !config().poyntativo)
      avisa(msgUsuario(QStringLiteral("erro ao tentar gerar nota: \r\n") + texto(e)));
  }

  // Automatic repair of an item the authority rejected.
  const QString m = rejeicao.toLower();
  QString codigo, ncmEnviado, linhaDoItem;
  if (const int item = nfcetela::ItemDaRejeicao(rejeicao); estado != u"Autorizado" && item > 0) {
    for (int k = 0; k < nota->NFe.det.Count(); ++k)
      if (nota->NFe.det.GetItem(k)->prod.nItem == item) {
        codigo = nota->NFe.det.GetItem(k)->prod.cProd;
        ncmEnviado = nota->NFe.det.GetItem(k)->prod.NCM;
        linhaDoItem = Ger.LinhasDosItens.value(k);
      }
    if (!codigo.isEmpty() && Reparos < 4) {
      if (m.contains(QLatin1String("inexistente")) && m.contains(QLatin1String("ncm")) && !Ger.NcmPadrao.isEmpty()) {
        MostraAlerta(QStringLiteral("Corrigindo NCM item [%1] ...").arg(codigo));
        // The default goes over the NCM the note carried, the one refused: an
        // NCM another workstation typed meanwhile stays and the note sent
        // again carries it. A failure leaves the product as it is (the note
        // sent again meets the same refusal).
        try {
          ExecutaSqlLancamento(QStringLiteral("update estoque set ncm=:padrao where empresa=:empresa and "
                                              "codigo=:codigo and regexp_replace(coalesce(ncm,''),'[^0-9]','')="
                                              ":enviado"),
                               {{QStringLiteral("padrao"), Ger.NcmPadrao},
                                {QStringLiteral("empresa"), Ger.Empresa},
                                {QStringLiteral("codigo"), codigo},
                                {QStringLiteral("enviado"), kvfiscal::SomenteDigitos(ncmEnviado)}},
                               rede());
        } catch (const EDatabaseError&) {
        }
        MostraAlerta(QStringLiteral("Tentando reenviar a NFce..."), 5);
        pausa(5000);
        geraNFCe(Ger.Empresa, Ger.Numero, false, Ger.Venda, Reparos + 1);
        return;
      }
      if (m.contains(QLatin1String("nao permitido")) && m.contains(QLatin1String("cfop")) &&
          !Ger.CfopPadrao.isEmpty() && !Ger.CstPadrao.isEmpty()) {
        MostraAlerta(QStringLiteral("Corrigindo CFOP e CST/CSOSN do item [%1] ...").arg(codigo));
        // The line the rejected item was built from: another line of the same
        // product (its own operation, an ST line) keeps its CFOP and CST.
        ExecutaSql(QStringLiteral("update %1det set natureza=%2,sittrib=%3 where empresa=%4 and numero=%5 and "
                                  "codigo=%6%7")
                       .arg(Ger.Tabela, EntreAspas(Ger.CfopPadrao), EntreAspas(Ger.CstPadrao), EntreAspas(Ger.Empresa),
                            EntreAspas(Ger.Numero), EntreAspas(codigo),
                            linhaDoItem.isEmpty() ? QString() : QStringLiteral(" and recno=") + EntreAspas(linhaDoItem)),
                   rede());
        CalculaIcmsMovimento(config(), Ger.Tabela + QStringLiteral("det"), Ger.Cliente, Ger.Empresa, Ger.Numero, 0, 0,
                             QString(), rede());
        pausa(500);
        MostraAlerta(QString());
        geraNFCe(Ger.Empresa, Ger.Numero, false, Ger.Venda, Reparos + 1);
        return;
      }
    }
  }

  if (estado != u"Autorizado") {
    QString erro;
    const bool ok = consulta(&erro);
    const bool avisaErro = Ger.Interativo && !config().poyntativo && !Ger.Venda.Automatica;
    if (!ok && !erro.isEmpty() && avisaErro) {
      avisa(msgUsuario(QStringLiteral("erro ao tentar consultar nota com a mensagem: \r\n") + rejeicao));
      avisa(msgUsuario(QStringLiteral("Erro ao tentar consultar: \r\n") + erro));
    }
    Ger.Resposta = respostaConsulta();
    SalvaXmlTemp(Ger.Resposta);
    estado = TestaXmlNFCe(Ger.Resposta.join(QString()), false);
    if (estado.toLower() == u"autorizado") copiaProtocolo();
    else if (erro.isEmpty() && avisaErro) {
      fechaProgresso();
      avisa(msgUsuario(QStringLiteral("erro no ítem de código [%1] : \r\n").arg(codigo) + rejeicao));
    }
  }
  if (nota->cStat() == 100 || nota->cStat() == 150) estado = QStringLiteral("Autorizado");
  // The register rows are read under lock first: a note another workstation
  // cancelled while the authority answered here gets no receipt, and the
  // recording below tells the cashier.
  if (!config().poyntativo && !Ger.Venda.Automatica && nota->Processada() &&
      !canceladaAntesDaImpressao(Ger.Empresa, Ger.Numero, estado)) {
    try {
      imprime(false);
    } catch (const std::exception& e) {
      avisa(msgUsuario(QStringLiteral("erro ao imprimir NFCE: \r\n") + texto(e)));
    }
  }
  RegistraDanfeNFCe(Ger.Empresa, Ger.Numero, Ger.Resposta);
  pausa(2000);
  if (estado == u"0" || estado.isEmpty()) {
    if (linhaDanfe(Ger.Empresa, Ger.Numero).Autorizacao.toLower().contains(QLatin1String("pendente"))) {
      pausa(2000);
      ConsultaChaveNFCe(Ger.Interativo, Prep.Layout, Ger.Empresa, Ger.Numero);
      pausa(2000);
      estado = TestaXmlNFCe(linhaDanfe(Ger.Empresa, Ger.Numero).Autorizacao == u"Autorizado"
                                ? QStringLiteral("<xMotivo>Autorizado o uso da NF-e</xMotivo>")
                                : QString(),
                            false);
    }
  }
  if (estado == u"0" && linhaDanfe(Ger.Empresa, Ger.Numero).Autorizacao == u"Autorizado") return;
  registraResultado(estado);
}

// Enters contingency: the offline emission with its reason and time.
void ContextoNFCe::entraContingencia() {
  const QString recno = ConfigNFCe.RecnoEmpresa;
  const QString agora = agoraServidor();
  ExecutaLancamento(
      [&] {
        GravaConfigFiscalNFCe(recno, QStringLiteral("nfceformaemissao"), QStringLiteral("8"));
        GravaConfigFiscalNFCe(recno, QStringLiteral("nfcemotivocontingencia"), QStringLiteral("Sem acesso a internet"));
        GravaConfigFiscalNFCe(recno, QStringLiteral("nfcedatahoracontingencia"), agora);
      },
      rede());
  PreparaNFCe(Ger.Empresa, Ger.Numero, Ger.Venda);
}

QString ContextoNFCe::NumeraDocumentoNFCe(const QString& Empresa, const QString& Numero, const QString& Modelo,
                                          TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  const QString tabela = tabelaDe(Numero);
  // The number, the document's model and type and its receivables' number are one
  // posting: two tills never draw the same number, and a number drawn is on the
  // sale before anything is sent.
  QString nf;
  ExecutaLancamento(
      [&] {
        QString erro;
        const SessaoCaixa s = sessaoDe(Ger.Venda);
        nf = ProximoNumeroConexao(SorteioNumero{c, config().NumeracaoMultiEmpresa, s.Maquina, s.Apelido()}, Empresa,
                                  QStringLiteral("NFCE"), QStringLiteral("danfe"), &erro);
        if (nf.isEmpty()) throw EDatabaseError(QStringLiteral("Numeração da NFC-e: ") + erro);
        nf = nfcetela::NumeroSorteadoDaNota(nf);
        // Only a document still without a number takes it: another workstation
        // that numbered it since this one read it keeps its note, and this
        // draw is undone with the posting.
        const ParametrosSql doc{{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}};
        if (ExecutaSqlLancamentoContando(QStringLiteral("update ") + tabela +
                                             QStringLiteral(" set nf=:nf,modelo=:m,tiponota='E' where empresa=:e and "
                                                            "numero=:n and (nf is null or trim(leading '0' from trim(nf))='')"),
                                         ParametrosSql{{QStringLiteral("nf"), nf}, {QStringLiteral("m"), Modelo}} + doc,
                                         c) == 0) {
          TZQuery q(c);
          AbreConsultaParametros(&q, c,
                                 QStringLiteral("select nf from ") + tabela +
                                     QStringLiteral(" where empresa=:e and numero=:n order by recno limit 1 for update"),
                                 doc);
          const QString fim =
              QStringLiteral(" em outra estação enquanto esta a preparava: nada foi numerado nem enviado aqui");
          // Gone from the company (switched to another, its company renamed, or
          // deleted): no note of this one has it.
          if (q.IsEmpty())
            throw ERecusaLancamento(QStringLiteral("o movimento [") + Numero +
                                    QStringLiteral("] não está mais na empresa [") + Empresa +
                                    QStringLiteral("]: foi trocado de empresa ou excluído") + fim);
          throw ERecusaLancamento(QStringLiteral("o movimento [") + Numero + QStringLiteral("] recebeu a nota fiscal [") +
                                  q.Fields(0)->AsString().trimmed() + u']' + fim);
        }
        ExecutaSqlLancamento(QStringLiteral("update recpag set nf=:nf where ") +
                                 CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                                 QStringLiteral(" and empresa=:e"),
                             {{QStringLiteral("nf"), nf}, {QStringLiteral("d"), Numero}, {QStringLiteral("e"), Empresa}},
                             c);
      },
      c);
  return nf;
}

bool ContextoNFCe::DevolveNumeroNFCe(const QString& Empresa, const QString& Numero, const QString& Nf,
                                     TZConnection* Conexao) {
  TZConnection* c = Conexao ? Conexao : rede();
  // The movement's note number: a text column the program writes with digits.
  const qint64 n = InteiroDoTexto(Nf).value_or(0);
  if (n < 1) return false;
  const QString tabela = tabelaDe(Numero);
  const ParametrosSql doc{{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}};
  // Why the number stays where it is (the posting undone).
  struct Fica {};
  bool devolvido = false;
  try {
    ExecutaLancamento(
        [&] {
          devolvido = false;
          // The counter first, as the numbering takes it.
          const SessaoCaixa s = sessaoDe(Ger.Venda);
          if (!DevolveNumeroConexao(SorteioNumero{c, config().NumeracaoMultiEmpresa, s.Maquina, s.Apelido()},
                                    Empresa, QStringLiteral("NFCE"), QStringLiteral("danfe"), n))
            return;
          // No note recorded for the movement (read under lock), and the movement
          // still holding this number: another workstation may have sent and
          // recorded the movement's note with this number since this one looked,
          // and then that number is not free to be drawn again.
          TZQuery q(c);
          AbreConsultaParametros(&q, c,
                                 QStringLiteral("select recno from danfe where empresa=:e and numero=:n and "
                                                "tiponfcnfe='NFC' limit 1 lock in share mode"),
                                 doc);
          if (!q.IsEmpty()) throw Fica{};
          if (ExecutaSqlLancamentoContando(QStringLiteral("update ") + tabela +
                                               QStringLiteral(" set nf='' where empresa=:e and numero=:n and nf=:nf"),
                                           ParametrosSql{{QStringLiteral("nf"), Nf}} + doc, c) == 0)
            throw Fica{};
          ExecutaSqlLancamento(QStringLiteral("update recpag set nf='' where ") +
                                   CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                                   QStringLiteral(" and empresa=:e and nf=:nf"),
                               {{QStringLiteral("d"), Numero}, {QStringLiteral("e"), Empresa}, {QStringLiteral("nf"), Nf}},
                               c);
          devolvido = true;
        },
        c);
  } catch (const Fica&) {
    devolvido = false;
  }
  return devolvido;
}

void ContextoNFCe::CarregaXmlNFCe(const QString& Xml) {
  if (Xml.trimmed().isEmpty()) return;
  KvNFCe().NotasFiscais().Clear();
  KvNFCe().NotasFiscais().LoadFromString(Xml, false);
}

void ContextoNFCe::GerarNFCe(const QString& Empresa, const QString& Numero, bool Interativo, const VendaNFCe& Venda) {
  // A caller without a till session issues on the program's. The session and
  // the unattended mode are let go when the issue ends: a screen's later routine
  // on this context works on the program's again, not on a session that may be
  // gone, and shows its windows.
  struct Solta {
    ContextoNFCe* c;
    ~Solta() {
      c->Ger.Venda.Sessao.reset();
      c->Ger.Venda.Automatica = false;
    }
  } solta{this};
  geraNFCe(Empresa, Numero, Interativo, comSessao(Venda), 0);
}

void ContextoNFCe::geraNFCe(const QString& EmpresaDocumento, const QString& NumeroDocumento, bool Interativo,
                            const VendaNFCe& VendaDocumento, int Reparos) {
  // Copies first: the nested call of a repair passes the outer call's state, which
  // is reset below (the nested call ends the outer one).
  const QString Empresa = EmpresaDocumento;
  const QString Numero = NumeroDocumento;
  const VendaNFCe Venda = VendaDocumento;
  const MarcaEmissao marca(*this);
  Ger = Geracao();
  Ger.Empresa = Empresa;
  Ger.Numero = Numero;
  Ger.Interativo = Interativo;
  Ger.Tabela = tabelaDe(Numero);
  Ger.Venda = Venda;
  const QString tabela = Ger.Tabela;
  struct Fecha {
    ContextoNFCe* c;
    ~Fecha() { c->fechaProgresso(); }
  } fecha{this};

  // 1. Start.
  const QString uf =
      valor(QStringLiteral("select siglaestado from empresa where descricao=") + EntreAspas(Empresa)).trimmed();
  if (!uf.isEmpty() && uf.toUpper() != estadoIbptax()) ImportaTabelaIBPTax(uf);
  Ger.HoraSaida = agoraServidor().mid(11, 5);  // hh:mm, the issuer's time
  Ger.Visualizar = previa(Ger.Venda);
  if (!valor(QStringLiteral("select recno from %1det where empresa=%2 and numero=%3 and ((natureza='' or natureza is "
                            "null) or  (sittrib='' or sittrib is null))")
                 .arg(tabela, EntreAspas(Empresa), EntreAspas(Numero)))
           .isEmpty())
    AjustaFiscalItensVenda(Empresa, Numero);
  const QStringList pad = linha(QStringLiteral("select cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda from empresa "
                                               "inner join configfiscal on configfiscal.id_empresa=empresa.recno "
                                               "where empresa.descricao=") +
                                EntreAspas(Empresa));
  Ger.CfopPadrao = PrimeiroPreenchido(pad.value(0).trimmed(), config().CaixaCfopNfcecab.trimmed());
  Ger.NcmPadrao = pad.value(1).trimmed();
  Ger.CstPadrao = pad.value(2).trimmed();

  // 2. Register row and preparation.
  Ger.Cliente = clienteDocumento(Empresa, Numero, tabela);
  PreparaNFCe(Empresa, Numero, Ger.Venda);
  LinhaDanfe d = linhaDanfe(Empresa, Numero);
  if (d.existe()) {
    try {
      CarregaXmlNFCe(d.Xmlx);
      NotaFiscal* n = notaAtual();
      if (n && QString::number(n->NFe.ide.cNF) != Prep.Cab.Cnf && n->NFe.ide.cNF > 0)
        ExecutaSql(QStringLiteral("update %1 set cnf=%2 where recno=%3")
                       .arg(tabela, EntreAspas(QString::number(n->NFe.ide.cNF)), EntreAspas(Prep.Cab.Recno)),
                   rede());
    } catch (...) {
    }
    KvNFCe().NotasFiscais().Clear();
  }
  if (!semDialogos())
    MostraProgresso(QStringLiteral("Gerando NFCe..."), QStringLiteral("criar"), QStringLiteral("Gerando NFCe..."), -1,
                    7);

  // 4. Online or offline.
  TKvNFe& nfe = KvNFCe();
  // Without the company's certificate nothing can be signed, online or in
  // contingency: that is said as such, before the authority is called, instead
  // of a failed status call taken for a lost connection and a contingency
  // offered. The sale stays stored, without its number. Without dialogs the
  // word goes to the log; an unattended request (a terminal's, the batch's)
  // gets it as its refusal, not as a note pending authorisation.
  if (!nfe.Configuracoes()->Certificados()->Definido()) {
    fechaProgresso();
    const QString texto = nfce::AvisoSemCertificado(usuarioDe(Ger.Venda), Empresa);
    if (!semDialogos()) {
      avisa(texto, QStringLiteral("Atenção"));
      return;
    }
    GravaLog(QStringLiteral("NFCe Certificado"), texto);
    if (Ger.Venda.Automatica) throw EKvErro(texto);
    return;
  }
  auto contingencia = [&] { return nfe.Configuracoes()->Geral()->FormaEmissao == teOffLine; };
  // The authority's own status decides: the internet test (an address of the
  // shop's choice) only tells why it did not answer.
  if (!VerificaDisponibilidadeSefaz(QString())) {
    if (!contingencia()) {
      const bool internet = TentaConexaoInternet(usuarioDe(Ger.Venda));
      if ((internet ? pergunta(msgUsuario(QStringLiteral("não foi possível conectar a sefaz, deseja entrar em "
                                                         "contingência?")),
                               QStringLiteral("Atenção 1"), 5, 10)
                    : pergunta(msgUsuario(QStringLiteral("não foi possível conectar a internet, deseja entrar em "
                                                         "contingência?")),
                               QStringLiteral("Atenção"))) != u"SIM")
        throw EAbort();
      entraContingencia();
    }
  } else if (contingencia() && VerificaDisponibilidadeSefaz(QStringLiteral("sair"))) {
    if (pergunta(msgUsuario(QStringLiteral("foi identificado acesso a internet, deseja sair da contingência?")),
                 QStringLiteral("Atenção")) == u"SIM") {
      GravaConfigFiscalNFCe(ConfigNFCe.RecnoEmpresa, QStringLiteral("nfceformaemissao"), QStringLiteral("0"));
      PreparaNFCe(Empresa, Numero, Ger.Venda);
    }
  }

  // 5. A document left pending.
  d = linhaDanfe(Empresa, Numero);
  if (d.Autorizacao.toLower().contains(QLatin1String("pendente"))) {
    ConsultaChaveNFCe(false, QStringLiteral("4.00"), Empresa, Numero);
    pausa(2000);
    if (linhaDanfe(Empresa, Numero).Autorizacao.toLower() == u"autorizado") return;
  }

  // 6. Tax-burden table.
  Ger.TabelaIbpt = TabelaIBPTax.Abre(ArquivoIBPTax(Prep.Emit.Uf));
  if (!Ger.TabelaIbpt) {
    ImportaTabelaIBPTax(Prep.Emit.Uf);
    Ger.TabelaIbpt = TabelaIBPTax.Abre(ArquivoIBPTax(Prep.Emit.Uf));
  }

  // 7. NCM of the items.
  // The movement's own items: a service order's and a DAV's are in osdet.
  if (ItemComNcmForaDoTamanho(rede(), tabela + QStringLiteral("det"), Empresa, Numero)) {
    fechaProgresso();
    avisa(msgUsuario(QStringLiteral(
        "foi verificado na lista de itens da nota código(s) com o NCM/NBS diferente do permitido(2,8 ou 9) ou em "
        "branco, Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou corrija o NCM! em caso de "
        "ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não tenha produto (Ex. "
        "transferência de crédito, crédito do ativo imobilizado, etc.), informar o código 00 (zeros) (v2.0). "
        "Operação abortada!")));
    if (semDialogos()) pausa(5000);
    return;
  }

  // 8. The movement's plate: the order number its items state (with the option)
  // and the number of its origin, whose receivables are this movement's too.
  Ger.Placa = PlacaDoMovimento(rede(), tabela, Empresa, Numero);

  // 9. The virtual contingencies (SVC-AN, SCAN, SVC-RS): no authority takes an
  // NFC-e under them, so the till refuses as the screen does, before the number
  // is drawn and without a status call; nothing is signed or recorded. (The
  // switch to SCAN of the NF-e's road has no place here: the authorities refuse
  // an NFC-e under SCAN too.)
  if (const nfcetela::RecusaFormaEmissao r = nfcetela::RecusaFormaEmissaoNFCe(static_cast<int>(nfe.Configuracoes()->Geral()->FormaEmissao));
      r.recusa()) {
    fechaProgresso();
    avisa(msgUsuario(r.Texto.mid(2)), r.Titulo);
    return;
  }

  // 10. Document already issued.
  MostraAlerta(QString());
  const QStringList doc = linha(
      QStringLiteral("select nf,modelo,serie,empresa,cnf from %1 where recno=%2").arg(tabela, EntreAspas(Prep.Cab.Recno)));
  d = linhaDanfe(Empresa, Numero);
  const qint64 nfDoMovimento = InteiroDoTexto(doc.value(0)).value_or(0);
  if (nfDoMovimento > 0) {
    if (!(d.existe() && !d.Danfe.trimmed().isEmpty())) {
      const QString arq =
          LocalizaXmlBackup(Prep.Emit.Cnpj, doc.value(0), QStringLiteral("65"), doc.value(2), doc.value(4));
      if (!arq.isEmpty()) GravaDanfeBackup(arq, Empresa, Ger.Cliente, doc.value(0), Numero, maquinaDe(Ger.Venda));
      d = linhaDanfe(Empresa, Numero);
    }
    // Already emitted unless pending or DPEC: a row with a key and no state (a row
    // filled from elsewhere) is printed again, never sent a second time.
    const QString est = d.Autorizacao.trimmed().toLower();
    const bool pendente = !est.isEmpty() && QStringLiteral("pendente autorização,dpec").contains(est);
    if (d.existe() && !pendente && !d.Danfe.trimmed().isEmpty()) {
      if (Ger.Venda.Automatica) return;
      // Printed again from the stored XML.
      nfe.NotasFiscais().Clear();
      nfe.NotasFiscais().LoadFromString(d.Xmlx, false);
      NotaFiscal* n = notaAtual();
      if (!n || n->NFe.ide.mod != 65) return;
      fechaProgresso();
      imprime(n->NFe.ide.tpEmis == teOffLine);
      return;
    }
  }
  if (doc.value(1).trimmed().isEmpty())
    PreencheVaziaNoMovimento(rede(), tabela, "modelo", QStringLiteral("65"), Empresa, Numero);
  if (doc.value(2).trimmed().isEmpty()) {
    const QString serie =
        valor(QStringLiteral("select serienotafiscal from empresa where descricao=") + EntreAspas(Empresa)).trimmed();
    if (!serie.isEmpty()) PreencheVaziaNoMovimento(rede(), tabela, "serie", serie, Empresa, Numero);
  }
  const QString modelo =
      valor(QStringLiteral("select modelo from %1 where recno=%2").arg(tabela, EntreAspas(Prep.Cab.Recno))).trimmed();
  if (!modelo.isEmpty() && modelo != u"65") {
    avisa(QStringLiteral("O modelo precisa ser preenchido com 65!"), QStringLiteral("NFC-e"));
    return;
  }

  // 11. A document to be issued.
  const QList<QStringList> valores = linhas(
      QString(QStringLiteral("select numero,codigo,tipo,empresa,ValorAcrescimo,ValorBCIcms,ValorIcms,ValorBCIcmsST,"
                             "ValorIcmsST,ValorBCIcms is null and ValorIcms is null and ValorBCIcmsST is null and "
                             "ValorIcmsST is null from %1det where numero=%2 and empresa=%3 and tipo<>'R'") +
              nfce::ForaDaTroca() + QStringLiteral(" order by recno"))
          .arg(tabela, EntreAspas(Numero), EntreAspas(Empresa)));
  bool manual = false, automatico = false;
  for (const QStringList& v : valores) (v.value(9) == u"1" ? automatico : manual) = true;
  if (manual && automatico &&
      pergunta(
          msgUsuario(QStringLiteral("existem itens que foram preenchidos tributos manualmente e outros itens serão "
                                    "calculados automaticamente. Recomendamos preencher todos os tributos dos "
                                    "itens manualmente ou deixar que o sistema calcule todos automaticamente, "
                                    "deseja continuar?")),
          QStringLiteral("Responda-me")) != u"SIM")
    throw EAbort();
  if (config().nfeexigepiscofins &&
      !valor(QString(QStringLiteral("select recno from %1det where numero=%2 and empresa=%3 and tipo<>'R'") +
                     nfce::ForaDaTroca() +
                     QStringLiteral(" and (piscst='' or "
                                    "piscst is null or cofcst='' or cofcst is null)"))
                 .arg(tabela, EntreAspas(Numero), EntreAspas(Empresa)))
           .isEmpty()) {
    avisa(
        msgUsuario(QStringLiteral("existem lançamentos sem definição de código Pis ou cofins, foi configurado que não "
                                  "é possível emitir NFE sem esses códigos!")));
    return;
  }
  const bool numerou = nfDoMovimento == 0;
  if (numerou) {
    try {
      Prep.Cab.Nf = NumeraDocumentoNFCe(Empresa, Numero, modelo.isEmpty() ? QStringLiteral("65") : modelo);
    } catch (const ERecusaLancamento& e) {
      fechaProgresso();
      avisa(msgUsuario(e.mensagem()));
      return;
    }
  } else {
    Prep.Cab.Nf = doc.value(0).trimmed();
  }
  // A number drawn now and refused before anything was recorded or sent (the
  // user's no, the note's own checks, its signature or its schema) is given back:
  // the next note takes it, and no gap is left to be voided.
  const QString nf = Prep.Cab.Nf;
  const auto devolve = [&] {
    if (numerou && !linhaDanfe(Empresa, Numero).existe()) DevolveNumeroNFCe(Empresa, Numero, nf);
  };
  try {
    if (nfe.Configuracoes()->Geral()->FormaEmissao != teNormal &&
        pergunta(
            msgUsuario(QStringLiteral("a forma de emissão fiscal está para [contingência modo OffLine ] desta forma o "
                                      "prazo para posterior envio à sua secretaria estadual é de total "
                                      "responsabilidade do emitente, deseja continuar?")),
            QStringLiteral("Responda-me")) != u"SIM") {
      devolve();
      return;
    }
    if (!preencheNota(double(Ger.Venda.Troco))) {
      devolve();
      return;
    }
    enviaNota(Reparos);
  } catch (...) {
    try {
      devolve();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace nfce

using namespace nfce;

// The program's context's routines.
QString NumeraDocumentoNFCe(const QString& Empresa, const QString& Numero, const QString& Modelo,
                            TZConnection* Conexao) {
  return ContextoPrograma().NumeraDocumentoNFCe(Empresa, Numero, Modelo, Conexao);
}
void CarregaXmlNFCe(const QString& Xml) { ContextoPrograma().CarregaXmlNFCe(Xml); }
void GerarNFCe(const QString& Empresa, const QString& Numero, bool Interativo, const VendaNFCe& Venda) {
  ContextoPrograma().GerarNFCe(Empresa, Numero, Interativo, Venda);
}
