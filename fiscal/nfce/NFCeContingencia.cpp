#include "fiscal/nfce/NFCeContingencia.h"
#include "platform/KvGravaArquivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <atomic>
#include <map>
#include <memory>

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/DanfeNFCe.h"
#include "fiscal/nfce/NFCeAvisoEnvio.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeMenuGeralRegras.h"
#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfcetela {

namespace {

// The batches running now (the menu's, the screen's): the background re-send waits.
std::atomic<int> lotes{0};

using sqltexto::q;
// The text after the user's name, as the messages of the road begin.
QString apelido(const QString& usuario, const QString& t) { return usuario + QStringLiteral(", ") + t; }

// The NF-e library's DANFE printer, once installed.
ImpressaoDanfeNFe& impressaoDanfeNFe() {
  static ImpressaoDanfeNFe i;
  return i;
}

// The note the component holds sent as it is; empty when the authority took it
// (authorised, or denied with a protocol), else why not.
QString enviaCarregada(nfce::ContextoNFCe& c, bool imprimir, bool sincrono) {
  NotaFiscal* n = c.notaAtual();
  if (!n) return QStringLiteral("XML da nota não encontrado no registro");
  try {
    c.KvNFCe().Enviar(0, imprimir, sincrono);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  n = c.notaAtual();
  if (n && n->Processada()) return QString();
  return n ? QStringLiteral("%1 - %2").arg(n->cStat()).arg(n->NFe.procNFe.xMotivo)
           : QStringLiteral("sem resposta da Sefaz");
}

// The authority's answer to the last send.
QString respostaEnvio(TKvNFe& nfe) {
  TWebServices& w = nfe.WebServices();
  return !w.RetRecepcao->RetornoServico.isEmpty() ? w.RetRecepcao->RetornoServico : w.Recepcao->RetornoServico;
}

void problema(QStringList& lista, const QString& numero, const QString& texto) {
  if (LocalizaNaLista(lista, numero) < 0) lista << texto;
}

QString contingenciaEmOutraEstacao(const QString& usuario, const QString& empresa) {
  return apelido(usuario,
                 QStringLiteral("o envio das notas em contingência da empresa [") + empresa +
                     QStringLiteral("] está em andamento em outra estação: aguarde o fim dele e tente de novo."));
}

// The contingency motive and time the offline build needs, from the company's
// settings when the loaded document has none.
void dadosContingencia(FluxoNFCe& f) {
  nfce::ContextoNFCe& c = f.Contexto();
  if (f.Doc.EdtMotivoContingencia.trimmed().isEmpty())
    f.Doc.EdtMotivoContingencia = c.ConfigNFCe.MotivoContingencia.trimmed().isEmpty()
                                      ? QStringLiteral("Sem acesso a internet")
                                      : c.ConfigNFCe.MotivoContingencia;
  if (f.Doc.EdtDataHoraContingencia.trimmed().isEmpty()) f.Doc.EdtDataHoraContingencia = c.agoraServidor();
}

// Builds the stored movement again as an offline note (its register row written
// by the build), loads the new XML and sends it in normal emission; empty when
// the authority took it.
QString remontaEEnvia(FluxoNFCe& f, const QString& empresa, const QString& numero, const QString& cliente,
                      bool sincrono) {
  nfce::ContextoNFCe& c = f.Contexto();
  TrocaFormaEmissao(f, 8);
  if (!f.CarregaVendaReenvio(empresa, numero, cliente, QStringLiteral("codigo")))
    return QStringLiteral("movimento não encontrado");
  dadosContingencia(f);
  f.CriarEnviar(false);
  c.CarregaXmlNFCe(c.linhaDanfe(empresa, numero).Xmlx);
  TrocaFormaEmissao(f, 0);
  return enviaCarregada(c, false, sincrono);
}

const QString interrompido = QStringLiteral(
    "Processo interrompido pelo usuário, segue lista de notas que houve problemas ao enviar. Isso não confirma se "
    "ocorreu erro ou alguma outra inconsistência com a conexão, servidor ou dados nesse momento.\n\rSomente servirá "
    "para sinalizar os registros que não foi enviado: \r\n");
const QString comProblemas = QStringLiteral(
    "Segue lista de notas que houve problemas ao enviar. Isso não confirma se ocorreu erro ou alguma outra "
    "inconsistência com a conexão, servidor ou dados nesse momento.\n\rSomente servirá para sinalizar os registros "
    "que não foi enviado: \r\n");

void progresso(const EnvioContingencia& e, int posicao, int maximo) {
  if (e.Progresso) e.Progresso(posicao, maximo);
}

// The batch modes' state while they run: the batch flag on, and off with the
// progress hidden however the run ends.
struct Lote {
  FluxoNFCe& f;
  EnvioContingencia& e;
  Lote(FluxoNFCe& f_, EnvioContingencia& e_) : f(f_), e(e_) {
    f.LoteContingencia = true;
    ++lotes;
  }
  ~Lote() {
    --lotes;
    f.LoteContingencia = false;
    e.Executando = false;
    progresso(e, 0, -1);
  }
};

// The run flag cleared by the stop button: the run ends with the list of what
// failed so far, the component on normal emission and the screen's emission type
// as it was.
bool parado(FluxoNFCe& f, EnvioContingencia& e, int tipoAnterior, bool registra) {
  if (e.Respira) e.Respira();
  if (e.Executando) return false;
  if (!e.Problemas.isEmpty()) {
    const QString texto = interrompido + e.Problemas.join(QStringLiteral("\r\n"));
    if (registra) f.Contexto().GravaLog(QStringLiteral("NFCe Contingência"), texto);
    AvisaNFCe(f, texto, QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  }
  TrocaFormaEmissao(f, tipoAnterior);
  return true;
}

void fimDoLote(FluxoNFCe& f, const EnvioContingencia& e, const QString& prefixoProblemas) {
  if (e.Problemas.isEmpty())
    AvisaNFCe(f, apelido(f.Apelido(), QStringLiteral("fim de processo verifique os envios no seu arquivo de danfe!")),
              QStringLiteral("Sucesso"), QStringLiteral("OK"), clGreen);
  else
    AvisaNFCe(f, prefixoProblemas + e.Problemas.join(QStringLiteral("\r\n")), QStringLiteral("Atenção"),
              QStringLiteral("OK"), clRed);
}

// One row of a batch mode: Envia sends it (empty when the authority took it);
// its register row is written, or the document listed with why not. The
// emission type is normal again afterwards.
void linhaDoLote(FluxoNFCe& f, EnvioContingencia& e, const QString& empresa, const QString& maquina,
                 const QString& numero, const QString& cliente, const std::function<QString()>& envia) {
  nfce::ContextoNFCe& c = f.Contexto();
  QString erro;
  try {
    erro = envia();
    // A note another workstation cancelled meanwhile keeps its row and stays on
    // the problem list with why.
    if (erro.isEmpty()) erro = c.GravaNotaDanfeContingencia(empresa, maquina, cliente, c.textoAmbiente(), numero);
    if (erro.isEmpty()) {
      TiraDaLista(e.Problemas, numero);
      f.ListaDocumento();
    }
  } catch (const EAbort&) {
    erro = QStringLiteral("montagem da nota interrompida");
  } catch (const std::exception& x) {
    erro = QString::fromUtf8(x.what());
  }
  if (!erro.isEmpty())
    problema(e.Problemas, numero, QStringLiteral("evento: %1|%2|%3 Erro: %4").arg(empresa, maquina, numero, erro));
  TrocaFormaEmissao(f, 0);
}

// Rebuild mode: the day's NFC-e sales that have a number but lost their register
// row are built again offline and sent.
void remontaDia(FluxoNFCe& f, EnvioContingencia& e, TTravaRede& trava) {
  nfce::ContextoNFCe& c = f.Contexto();
  Lote lote(f, e);
  progresso(e, 0, 0);
  const int tipoAnterior = c.ConfigNFCe.FormaEmissao;
  const QList<QStringList> linhas = c.linhas(
      QStringLiteral("select *from ( select \tdanfe.recno as recnodanfe,venda.recno as recnovenda,venda.nf,"
                     "venda.cliente,venda.empresa,venda.maquina,venda.numero,danfe.xmlx,venda.modelo,danfe.recno from "
                     "venda left join danfe on danfe.empresa=venda.empresa and danfe.numero=venda.numero and "
                     "danfe.ambiente=%1 and danfe.notafiscal=lpad(venda.nf,8,'0') and danfe.tiponfcnfe='NFC' where "
                     "venda.data=%2 and venda.tipo=1 and venda.modelo='65' and venda.empresa=%3 and venda.nf is not "
                     "null and venda.nf<>'') as remontagem where recnodanfe is null or recnodanfe=''")
          .arg(q(c.textoAmbiente()), q(e.Data.toString(QStringLiteral("yyyy-MM-dd"))), q(e.Empresa)));
  if (linhas.isEmpty()) {
    AvisaNFCe(f,
              apelido(f.Apelido(), QStringLiteral("não foi encontrado notas nesse período para montagem do xml e envio "
                                                  "contingência!")),
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return;
  }
  f.Empresa = e.Empresa;
  c.PreparaNFCe(e.Empresa, linhas.first().value(6));
  if (!TestaConexaoSefaz(f, 1)) return;
  progresso(e, 0, linhas.size());
  for (int i = 0; i < linhas.size(); ++i) {
    if (parado(f, e, tipoAnterior, true)) return;
    trava.Renova();
    const QStringList& l = linhas[i];
    const QString empresa = l.value(4), maquina = l.value(5), numero = l.value(6), cliente = l.value(3);
    linhaDoLote(f, e, empresa, maquina, numero, cliente, [&] {
      c.AjustaFiscalItensVenda(empresa, numero);
      return remontaEEnvia(f, empresa, numero, cliente, true);
    });
    progresso(e, i + 1, linhas.size());
  }
  fimDoLote(f, e, comProblemas);
}

// The row's stored XML kept in the backup folder under its key before the row is
// deleted: the note the consumer already holds is never lost. The name starts
// with "cfop-" so that the build never takes it for the note's own backup.
bool guardaXmlRemovido(const QString& danfe, const QString& xml) {
  const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe\\Backup"));
  QDir().mkpath(pasta);
  const QString chave = SoNumeros(danfe);
  if (chave.isEmpty() || xml.trimmed().isEmpty()) return false;
  return GravaArquivoInteiro(pasta + QStringLiteral("/cfop-") + chave + QStringLiteral("-nfe.xml"), xml.toUtf8());
}

// Period mode: every offline note of the day sent; a CFOP rejection repaired by
// building the note again.
void enviaPeriodo(FluxoNFCe& f, EnvioContingencia& e, TTravaRede& trava) {
  nfce::ContextoNFCe& c = f.Contexto();
  f.Empresa = e.Empresa;
  c.LeConfigFiscalNFCe(e.Empresa);
  TrocaFormaEmissao(f, 0);
  const int tipoAnterior = c.ConfigNFCe.FormaEmissao;
  Lote lote(f, e);
  progresso(e, 0, 0);
  const QString sql =
      // The notes of a DAV and of a service order too, their movements in "os".
      QStringLiteral("select danfe.recno as recnodanfe,%1,%2,%3,%4,%5,danfe.xmlx,danfe.danfe from danfe")
          .arg(ColunaDoMovimento("nf"), ColunaDoMovimento("cliente"), ColunaDoMovimento("empresa"),
               ColunaDoMovimento("maquina"), ColunaDoMovimento("numero")) +
      JuncaoDoMovimento() +
      QStringLiteral("where %1 and danfe.autorizacao='NFCEOFFLINE' and danfe.ambiente=%2 and %3=%4 and "
                     "danfe.empresa=%5 and danfe.tiponfcnfe='NFC' order by danfe.recno")
          .arg(ComMovimento(), q(c.textoAmbiente()), ColunaDoMovimento("data"),
               q(e.Data.toString(QStringLiteral("yyyy-MM-dd"))), q(e.Empresa));
  QList<QStringList> linhas = c.linhas(sql);
  if (linhas.isEmpty()) {
    AvisaNFCe(
        f, apelido(f.Apelido(), QStringLiteral("não foi encontrado notas nesse período para envio como contingência!")),
        QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return;
  }
  c.PreparaNFCe(e.Empresa, linhas.first().value(5));
  if (!TestaConexaoSefaz(f, 1)) return;
  for (;;) {
    progresso(e, 0, linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
      if (parado(f, e, tipoAnterior, false)) return;
      trava.Renova();
      const QStringList& l = linhas[i];
      const QString empresa = l.value(3), maquina = l.value(4), numero = l.value(5), cliente = l.value(2);
      linhaDoLote(f, e, empresa, maquina, numero, cliente, [&] {
        c.PreparaNFCe(empresa, numero);
        TrocaFormaEmissao(f, 0);
        c.CarregaXmlNFCe(l.value(6));
        NotaFiscal* n = c.notaAtual();
        if (!n || n->NFe.ide.mod != 65) return QString();  // only an NFC-e is sent here
        QString erro = enviaCarregada(c, false, e.Sincrono);
        if (erro.toLower().contains(QLatin1String("cfop nao permitido para o cst informado"))) {
          if (!guardaXmlRemovido(l.value(7), l.value(6)))
            return QStringLiteral("não foi possível guardar o XML da nota em nfe\\Backup; o registro foi mantido");
          TrocaFormaEmissao(f, 8);
          ExecutaSql(QStringLiteral("Delete from danfe where empresa =%1 and numero=%2 and tiponfcnfe='NFC'")
                         .arg(q(empresa), q(numero)),
                     c.rede());
          erro = remontaEEnvia(f, empresa, numero, cliente, e.Sincrono);
        }
        return erro;
      });
      progresso(e, i + 1, linhas.size());
    }
    linhas = c.linhas(sql);
    progresso(e, 0, linhas.size());
    if (!f.Silencioso()) MostraAlerta(QStringLiteral("Verificando notas não enviadas para repetir o processo"));
    nfce::pausa(2000);
    const bool repete =
        !linhas.isEmpty() &&
        AvisaNFCe(f, apelido(f.Apelido(), QStringLiteral("existem registros não enviados deseja continuar tentando?")),
                  QStringLiteral("Responda-me"), QStringLiteral("?"), clBlack) == u"SIM";
    if (!f.Silencioso()) MostraAlerta(QString());
    if (!repete) break;
  }
  fimDoLote(f, e, apelido(f.Apelido(), QStringLiteral("foi encontrado erros segue lista abaixo: \r\n")));
  TrocaFormaEmissao(f, tipoAnterior);
}

}  // namespace

int LocalizaNaLista(const QStringList& lista, const QString& numero) {
  if (numero.isEmpty()) return -1;
  // The number as a whole ("VN-1" is not in a line of "VN-10"): after "|", "["
  // or a blank, before "]", a blank or the end.
  const QRegularExpression inteiro(QStringLiteral("(^|[|\\[\\s])") + QRegularExpression::escape(numero) +
                                   QStringLiteral("($|[\\]\\s])"));
  for (int i = 0; i < lista.size(); ++i)
    if (inteiro.match(lista[i]).hasMatch()) return i;
  return -1;
}

void TiraDaLista(QStringList& lista, const QString& numero) {
  for (int i = LocalizaNaLista(lista, numero); i >= 0; i = LocalizaNaLista(lista, numero)) lista.removeAt(i);
}

namespace {
// Without the company's certificate no call can succeed: that is said as such,
// and where to define it, instead of a failed call taken for a lost connection.
bool avisaSemCertificado(FluxoNFCe& f, const QString& empresa) {
  if (f.Contexto().KvNFCe().Configuracoes()->Certificados()->Definido()) return false;
  AvisaNFCe(f, nfce::AvisoSemCertificado(f.Apelido(), empresa.isEmpty() ? f.Empresa : empresa),
            QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  return true;
}
}  // namespace

bool TestaConexaoSefaz(FluxoNFCe& f, int tentativas) {
  if (avisaSemCertificado(f, f.Empresa)) return false;
  nfce::ContextoNFCe& c = f.Contexto();
  TNFeStatusServico& st = *c.KvNFCe().WebServices().StatusServico;
  QString erro;
  bool ok = false;
  for (int i = 0; i < std::max(1, tentativas); ++i) {
    erro.clear();
    try {
      ok = st.ExecutarChamada();
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what()).trimmed();
      if (erro.isEmpty()) erro = st.Mensagem.trimmed();
    }
    if (erro.isEmpty()) break;
    nfce::pausa(3000);  // after every call that raised, the last one too
  }
  f.Respostas = st.RetornoServico;
  if (erro.isEmpty()) return ok;
  AvisaNFCe(f,
            apelido(f.Apelido(), QStringLiteral("não foi possível conectar a Sefaz com a mensagem:") + erro +
                                     QStringLiteral(" !!! verifique.")),
            QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  return false;
}

void TrocaFormaEmissao(FluxoNFCe& f, int tipo) {
  nfce::ContextoNFCe& c = f.Contexto();
  if (!c.ConfigNFCe.RecnoEmpresa.isEmpty())
    c.GravaConfigFiscalNFCe(c.ConfigNFCe.RecnoEmpresa, QStringLiteral("nfceformaemissao"), QString::number(tipo));
  c.ConfigNFCe.FormaEmissao = tipo;
  bool ok = false;
  const TdfeTipoEmissao t = StrToTpEmis(ok, QString::number(tipo + 1));
  c.KvNFCe().Configuracoes()->Geral()->FormaEmissao = ok ? t : teNormal;
}

QStringList EmpresasContingencia(const SessaoPrograma& Sessao) {
  QStringList l;
  for (const QStringList& r : kvschema::Linhas(EscolheConexao(Sessao.Tmp, Sessao.Rede),
                                               QStringLiteral("select distinct descricao from %1 order by descricao")
                                                   .arg(Sessao.TabelaMaquina(QStringLiteral("tempempresav")))))
    l << r.value(0);
  if (l.isEmpty())
    for (const QStringList& r :
         kvschema::Linhas(Sessao.Rede, QStringLiteral("select distinct descricao from empresa order by descricao")))
      l << r.value(0);
  return l;
}

void EnviaContingencia(FluxoNFCe& f, EnvioContingencia& e) {
  nfce::ContextoNFCe& c = f.Contexto();
  e.Problemas.clear();
  const int atual = f.Lista.Atual;
  const LinhaRegistro linha = atual >= 0 && atual < f.Lista.Quantidade() ? f.Lista.Linha(atual) : LinhaRegistro();
  const bool focada = e.Modo == ModoContingencia::Focada;
  if (!focada && e.Empresa.trimmed().isEmpty()) {
    AvisaNFCe(f, QStringLiteral("Selecione a emrpesa para continuar!"), QStringLiteral("Atenção"), QStringLiteral("OK"),
              clRed);
    return;
  }
  if (!focada && !e.Data.isValid()) {
    AvisaNFCe(f, apelido(f.Apelido(), QStringLiteral("informe uma data válida para continuar!")),
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return;
  }
  const QString empresa = focada ? (linha.Empresa.isEmpty() ? f.Empresa : linha.Empresa) : e.Empresa;
  // The send running at another workstation is told before anything here
  // changes, the company's emission form included.
  TTravaRede trava(NomeTravaContingenciaNFCe(empresa));
  if (!trava.Toma(c.rede())) {
    AvisaNFCe(f, contingenciaEmOutraEstacao(f.Apelido(), empresa), QStringLiteral("Atenção"), QStringLiteral("OK"),
              clRed);
    return;
  }
  c.LeConfigFiscalNFCe(empresa);
  if (c.ConfigNFCe.FormaEmissao == 8) {
    if (AvisaNFCe(f,
                  apelido(f.Apelido(),
                          QStringLiteral("antes de continuar tem que ser mudado para emissão normal deseja alterar a "
                                         "configuração?")),
                  QStringLiteral("Atenção"), QStringLiteral("?"), clBlack) != u"SIM") {
      AvisaNFCe(f, apelido(f.Apelido(), QStringLiteral("altere a configuração antes de continuar?")),
                QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
      return;
    }
    TrocaFormaEmissao(f, 0);
  }
  e.Executando = true;
  // However it ends, the windows that count the notes in contingency read them again.
  const auto avisa = qScopeGuard([&empresa] { AvisoEnvioNFCe::AvisaFimDoEnvio(empresa); });
  switch (e.Modo) {
    case ModoContingencia::Focada: {
      struct Fim {
        EnvioContingencia& e;
        ~Fim() { e.Executando = false; }
      } fim{e};
      // The row's state as stored now, read once this workstation holds the
      // company's send: another one (its menu or its background re-send) may
      // have sent the note since the list was shown.
      QString autorizacao = linha.Autorizacao;
      if (!linha.Recno.isEmpty()) {
        TZQuery agora(c.rede());
        AbreConsultaParametros(&agora, c.rede(), QStringLiteral("select autorizacao from danfe where recno=:recno"),
                               {{QStringLiteral("recno"), linha.Recno}});
        autorizacao = agora.IsEmpty() ? QString() : agora.Fields(0)->AsString().trimmed();
      }
      if (autorizacao.isEmpty() || !QStringLiteral("DPEC,FSDA,NFCEOFFLINE").contains(autorizacao)) {
        if (autorizacao != linha.Autorizacao) f.ListaDocumento();
        AvisaNFCe(f,
                  apelido(f.Apelido(),
                          QStringLiteral("esta nota não está pendente de envio para Sefaz, as notas pendentes devem "
                                         "ter status de contingência!")),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
        return;
      }
      const bool carregou = e.CarregaSelecionada ? e.CarregaSelecionada()
                                                 : f.CarregaVendaReenvio(linha.Empresa, linha.Numero, linha.Cliente,
                                                                         QStringLiteral("codigo"));
      if (!carregou) return;
      f.ListaDocumento();
      EnviaContingenciaNota(f, linha.Empresa, linha.Numero, ChamadaContingencia::Focada);
      return;
    }
    case ModoContingencia::Remontar:
      remontaDia(f, e, trava);
      return;
    case ModoContingencia::Periodo:
      enviaPeriodo(f, e, trava);
      return;
  }
}

bool EnviaContingenciaNota(FluxoNFCe& f, const QString& empresa, const QString& numero, ChamadaContingencia chamada) {
  nfce::ContextoNFCe& c = f.Contexto();
  const auto leRegistro = [&] {
    return c.linha(
        QStringLiteral("select autorizacao,xmlx,nRegDPEC,DhRegDPEC,danfe,cliente,recno from danfe where numero=%1 and "
                       "tiponfcnfe='NFC'%2")
                .arg(q(numero), empresa.isEmpty() ? QString() : QStringLiteral(" and empresa=") + q(empresa)) +
        nfce::OrdemDasNotasDoMovimento() + QStringLiteral(" limit 1"));
  };
  const auto emContingencia = [](const QStringList& Linha) {
    return Linha.value(0) == u"FSDA" || (Linha.value(0) == u"DPEC" && !Linha.value(2).trimmed().isEmpty());
  };
  QStringList r = leRegistro();
  // The build's send of a stored contingency note holds the company's send, as
  // the menu's and the focused row's do, and reads the row again once held:
  // two workstations that both read it in contingency no longer both send it.
  // The contingency batch building its notes holds it already.
  TTravaRede trava(NomeTravaContingenciaNFCe(empresa.isEmpty() ? f.Empresa : empresa));
  if (chamada == ChamadaContingencia::Construcao && emContingencia(r) && !f.LoteContingencia) {
    if (!trava.Toma(c.rede())) {
      AvisaNFCe(f, contingenciaEmOutraEstacao(f.Apelido(), empresa.isEmpty() ? f.Empresa : empresa),
                QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
      return true;
    }
    r = leRegistro();
    if (!emContingencia(r)) {
      f.ListaDocumento();
      AvisaNFCe(f,
                apelido(f.Apelido(), QStringLiteral("a nota do movimento [") + numero +
                                         QStringLiteral("] foi enviada em outra estação, situação [") + r.value(0) +
                                         QStringLiteral("]: nada foi enviado daqui !!!")),
                QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
      return true;
    }
  }
  const QString estado = r.value(0);
  const QString protocoloDpec = !r.value(2).trimmed().isEmpty() && !r.value(3).trimmed().isEmpty()
                                    ? r.value(2).trimmed() + u' ' + r.value(3).trimmed()
                                    : QString();
  TConfiguracoesNFe* cfg = c.KvNFCe().Configuracoes();

  if (chamada == ChamadaContingencia::Construcao) {
    if (!emContingencia(r)) return false;
    struct Alerta {
      const FluxoNFCe& f;
      void mostra(const QString& t) const {
        if (!f.Silencioso()) MostraAlerta(t);
      }
      ~Alerta() { mostra(QString()); }
    } alerta{f};
    alerta.mostra(QStringLiteral("O sistema encontrou esta nota no banco como Contingência[") + estado +
                  QStringLiteral("], Verificando Status"));
    if (!c.ConsultaStatusServico()) return true;
    const TdfeTipoEmissao antes = cfg->Geral()->FormaEmissao;
    cfg->Geral()->FormaEmissao = teContingencia;
    c.CarregaXmlNFCe(r.value(1));
    c.DanfeNFCe().ProtocoloTexto = protocoloDpec;
    alerta.mostra(QStringLiteral("Enviando nota, aguarde..."));
    // Printed below, once the answer is recorded, not by the component as it answers.
    const QString erro = enviaCarregada(c, false, false);
    cfg->Geral()->FormaEmissao = antes;
    if (!erro.isEmpty()) {
      f.Mensagem(apelido(f.Apelido(), erro), QStringLiteral("Atenção"), QStringLiteral("OK"));
      return true;
    }
    // The state the authority's answer gives, not "Autorizado" whatever it said.
    QString novo = c.TestaXmlNFCe(respostaEnvio(c.KvNFCe()), false);
    if (novo == u"0" || novo.isEmpty()) novo = QStringLiteral("Pendente Autorização");
    if (novo == u"Autorizado" || novo == u"Denegada") c.GuardaXmlBackup(r.value(4));
    // The rows read under lock: a cancellation another workstation stored while
    // the authority answered here stays.
    const QString daNota = empresa.isEmpty() ? f.Empresa : empresa;
    bool cancelada = false;
    bool gravou = true;
    try {
      ExecutaLancamento(
          [&] {
            cancelada = c.canceladaNoRegistro(daNota, numero, novo);
            if (cancelada) return;
            // The note sent takes the answer's state; another note of the
            // movement (one rejected before it) keeps its own.
            ExecutaSqlLancamento(QStringLiteral("update danfe set autorizacao=:a where empresa=:e and numero=:n and "
                                                "tiponfcnfe='NFC' and %1")
                                     .arg(nfce::RegistrosDaNota()),
                                 {{QStringLiteral("a"), novo},
                                  {QStringLiteral("e"), daNota},
                                  {QStringLiteral("n"), numero},
                                  {QStringLiteral("r"), r.value(6)},
                                  {QStringLiteral("k"), r.value(4)}},
                                 c.rede());
          },
          c.rede());
    } catch (const EDatabaseError& x) {
      gravou = false;
      c.GravaLog(QStringLiteral("NFCe Contingência"), QString::fromUtf8(x.what()));
    }
    f.ListaDocumento();
    // A note another workstation cancelled while the authority answered here
    // gets no DANFE; a printer that fails is told, the answer stays recorded.
    if (const NotaFiscal* n = c.notaAtual(); !cancelada && n && n->Processada()) f.imprime(1);
    if (cancelada) {
      const QString texto = apelido(f.Apelido(), nfce::ContextoNFCe::textoCanceladaNoRegistro(numero, novo));
      c.GravaLog(QStringLiteral("NFCe Contingência"), texto);
      AvisaNFCe(f, texto, QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    } else if (!gravou) {
      // The authority has the note; the register still says contingency: the
      // cashier is told so, never that all went well.
      const QString texto =
          apelido(f.Apelido(), QStringLiteral("Nota de Contingência com chave de número[") + SoNumeros(r.value(4)) +
                                   QStringLiteral("] enviada, situação na Sefaz: ") + novo +
                                   QStringLiteral(", mas a situação não pôde ser gravada no banco: a nota continua "
                                                  "como contingência[") +
                                   estado + QStringLiteral("]. Consulte a nota para atualizar a situação."));
      c.GravaLog(QStringLiteral("NFCe Contingência"), texto);
      AvisaNFCe(f, texto, QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    } else if (novo == u"Autorizado")
      AvisaNFCe(
          f,
          apelido(f.Apelido(), QStringLiteral("Nota de Contingência com chave de número[") + SoNumeros(r.value(4)) +
                                   QStringLiteral("] enviada com sucesso para a secretaria correspodente!")),
          QStringLiteral("Sucesso"), QStringLiteral("OK"), clGreen);
    else
      AvisaNFCe(
          f,
          apelido(f.Apelido(), QStringLiteral("Nota de Contingência com chave de número[") + SoNumeros(r.value(4)) +
                                   QStringLiteral("] enviada, situação na Sefaz: ") + novo),
          QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return true;
  }

  // The focused row.
  c.PreparaNFCe(empresa, numero);
  if (c.ConfigNFCe.FormaEmissao != 0) {
    AvisaNFCe(f, apelido(f.Apelido(), QStringLiteral("Mude o modo de emissão para normal, antes de usar esta função!")),
              QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return false;
  }
  if (avisaSemCertificado(f, empresa) || !c.ConsultaStatusServico()) return false;
  const TdfeTipoEmissao antes = cfg->Geral()->FormaEmissao;
  cfg->Geral()->FormaEmissao = teContingencia;
  c.CarregaXmlNFCe(r.value(1));
  NotaFiscal* n = c.notaAtual();
  const bool modelo55 = n && n->NFe.ide.mod == 55;
  cfg->Geral()->SetModeloDF(modelo55 ? moNFe : moNFCe);
  cfg->Geral()->VersaoDF = ve400;
  if (modelo55) c.DanfeNFCe().ProtocoloTexto = protocoloDpec;
  const QString erro = enviaCarregada(c, false, false);
  // A note another workstation cancelled while the authority answered here keeps
  // its row: the sender is told and nothing is printed.
  const QString recusa =
      erro.isEmpty() ? c.GravaNotaDanfe(empresa, f.Doc.EdtClienteBase.isEmpty() ? r.value(5) : f.Doc.EdtClienteBase,
                                        numero)
                     : QString();
  if (!recusa.isEmpty()) {
    AvisaNFCe(f, apelido(f.Apelido(), recusa), QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  } else if (erro.isEmpty()) {
    // The NF-e's own DANFE, through the printer the NF-e library installs.
    if (modelo55) {
      QString falha = QStringLiteral("nenhuma impressão de DANFE da NF-e instalada");
      n = c.notaAtual();
      if (!n || !impressaoDanfeNFe() ||
          !impressaoDanfeNFe()(n->NFe, empresa.isEmpty() ? f.Empresa : empresa, protocoloDpec, &falha))
        AvisaNFCe(f,
                  apelido(f.Apelido(),
                          QStringLiteral("nota enviada e registrada, mas o DANFE da NF-e não foi impresso: ") + falha),
                  QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    } else {
      f.imprime(1);
    }
  } else {
    AvisaNFCe(f, apelido(f.Apelido(), erro), QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  }
  cfg->Geral()->FormaEmissao = antes;
  cfg->Geral()->SetModeloDF(moNFCe);
  f.ListaDocumento();
  return false;
}

QString ReenviaNotaOffline(FluxoNFCe& f, const QString& empresa, const QString& maquina, const QString& numero,
                           const QString& cliente, const QString& xml, const QString& ambiente) {
  nfce::ContextoNFCe& c = f.Contexto();
  QString erro;
  try {
    if (!f.CarregaVendaReenvio(empresa, numero, cliente, QStringLiteral("codigo")))
      return QStringLiteral("movimento não encontrado");
    c.PreparaNFCe(empresa, numero);
    c.KvNFCe().Configuracoes()->Geral()->FormaEmissao = teNormal;
    c.CarregaXmlNFCe(xml);
    erro = enviaCarregada(c, false, true);
  } catch (const EAbort&) {
    return QStringLiteral("envio interrompido");
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what());
  }
  // A note another workstation cancelled meanwhile: its row stays, and why is the failure.
  if (erro.isEmpty()) erro = c.GravaNotaDanfeContingencia(empresa, maquina, cliente, ambiente, numero);
  return erro;
}

QString CondicaoLoteContingencia(const LoteContingencia& l) {
  QString c = QStringLiteral(
      "danfe.tiponfcnfe='NFC' and (danfe.autorizacao='NFCEOFFLINE' or "
      "danfe.autorizacao='Pendente Autorização')");
  if (!l.Empresa.trimmed().isEmpty())
    c = QStringLiteral(" danfe.empresa=") + q(l.Empresa) + QStringLiteral(" and ") + c;
  const bool periodo = !DataNaoDigitada(l.Inicio) && !DataNaoDigitada(l.Fim);
  if (!l.Todas && periodo) {
    // The end is typed to the minute (or to the day) while emissions carry
    // seconds: the period runs up to the end of that minute (or day).
    const QString de = MomentoDoPeriodoSql(l.Inicio, false),
                  ate = QStringLiteral("<") + MomentoDoPeriodoSql(l.Fim, true);
    c += QStringLiteral(
             " and (exists (select 1 from venda m where m.empresa=danfe.empresa and m.numero=danfe.numero "
             "and m.emissao>=%1 and m.emissao%2) or exists (select 1 from os m where "
             "m.empresa=danfe.empresa and m.numero=danfe.numero and m.emissao>=%1 and m.emissao%2))")
             .arg(de, ate);
  }
  return c;
}

bool LoteContingenciaEmExecucao() { return lotes.load() > 0; }

QString NomeTravaContingenciaNFCe(const QString& Empresa) {
  return QString(QStringLiteral("envio de contingência NFC-e ") + Empresa).left(100);
}

ResultadoLote EnviaLoteContingencia(const SessaoCaixa& Sessao, nfce::ContextoNFCe& c, const LoteContingencia& l) {
  ResultadoLote r;
  auto mensagem = [&c](const QString& texto, const QString& titulo, const QString& tipo, TColor cor) {
    if (c.proprio()) {
      c.GravaLog(QStringLiteral("NFCe"), texto);
      return QStringLiteral("NAO");
    }
    return MostraMensagem(texto, titulo, tipo, 0, cor, 0, 0);
  };
  // Only a field left wholly empty asks nothing: a date typed in part is read whole
  // or refused naming its field, never the period dropped and every note sent.
  if (DataNaoDigitada(l.Inicio) != DataNaoDigitada(l.Fim)) {
    mensagem(apelido(Sessao.Apelido(),
                     QStringLiteral("quando escolher o período defina o início e fim para prosseguir ou deixe os "
                                    "dois campos de data em branco!")),
             QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
    return r;
  }
  if (!l.Todas && !DataNaoDigitada(l.Inicio)) {
    const bool inicio = MomentoDoPeriodoSql(l.Inicio, false) != u"null";
    if (!inicio || MomentoDoPeriodoSql(l.Fim, true) == u"null") {
      mensagem(apelido(Sessao.Apelido(), inicio ? QStringLiteral("a data de emissão final informada não é válida, verifique!")
                                                : QStringLiteral("a data de emissão inicial informada não é válida, verifique!")),
               QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
      return r;
    }
  }
  r.Condicao = CondicaoLoteContingencia(l);
  if (mensagem(apelido(Sessao.Apelido(),
                       QStringLiteral("deseja realizar o envio das notas off e consulta do estado das notas "
                                      "filtradas? \nPara anular uma vez tiver começado clique no ìcone de legenda "
                                      "CANCELADA para abortar o processo em andamento!")),
               QStringLiteral("Responda-me"), QStringLiteral("?"), clYellow) != u"SIM")
    return r;
  TTravaRede trava(NomeTravaContingenciaNFCe(l.EmpresaMenu));
  if (!trava.Toma(c.rede())) {
    mensagem(contingenciaEmOutraEstacao(Sessao.Apelido(), l.EmpresaMenu), QStringLiteral("Atenção"),
             QStringLiteral("OK"), clRed);
    return r;
  }
  r.Executou = true;
  struct Marca {
    Marca() { ++lotes; }
    ~Marca() { --lotes; }
  } marca;
  auto abortou = [&] {
    if (!l.Abortar || !l.Abortar()) return false;
    r.Abortado = true;
    c.fechaProgresso();
    mensagem(apelido(Sessao.Apelido(), QStringLiteral("você acaba de abortar o processo!")), QStringLiteral("Atenção"),
             QStringLiteral("OK"), clRed);
    return true;
  };
  auto avanca = [&](int posicao, int maximo) {
    if (l.Progresso) l.Progresso(posicao, maximo);
  };
  try {
    FluxoNFCe f(Sessao, true, &c);
    f.Empresa = l.EmpresaMenu;
    c.LeConfigFiscalNFCe(l.EmpresaMenu);
    f.ConfiguraComponente();
    c.PreparaNFCe(l.EmpresaMenu, QString());
    const QString ambiente = c.textoAmbiente();
    TrocaFormaEmissao(f, 0);
    // The batch's flow is silent: the missing certificate is told to whoever
    // asked for the batch.
    if (!c.KvNFCe().Configuracoes()->Certificados()->Definido()) {
      mensagem(nfce::AvisoSemCertificado(Sessao.Apelido(), l.EmpresaMenu), QStringLiteral("Atenção"),
               QStringLiteral("OK"), clRed);
      return r;
    }
    if (!TestaConexaoSefaz(f, 3)) return r;
    const QString sql = QStringLiteral("select danfe.recno,danfe.empresa,danfe.numero from danfe where ") + r.Condicao;
    const QList<QStringList> linhas = c.linhas(sql);
    r.Linhas = linhas.size();
    avanca(0, 2 * linhas.size());
    int passo = 0;
    // A company's send still held, or taken again when its lease ran out
    // meanwhile; false when another workstation took it over.
    const auto renovaOuToma = [&c](TTravaRede& t) {
      if (t.Renova()) return true;
      t.Libera();
      return t.Toma(c.rede());
    };
    const auto emOutraEstacao = [&](const QString& empresa, const QString& numero) {
      problema(r.Problemas, numero,
               QStringLiteral("empresa[%1] documento[%2] %3")
                   .arg(empresa, numero, contingenciaEmOutraEstacao(Sessao.Apelido(), empresa)));
    };
    for (const QStringList& d : linhas) {
      avanca(++passo, 2 * linhas.size());
      if (d.value(1) == l.EmpresaMenu && !renovaOuToma(trava)) {
        emOutraEstacao(d.value(1), d.value(2));
        if (abortou()) return r;
        continue;
      }
      const QStringList o = c.linha(
          QStringLiteral("select danfe.recno,danfe.empresa,danfe.maquina,danfe.numero,%1,xmlx,%2 from danfe")
                  .arg(ColunaDoMovimento("cliente"), ColunaDoMovimento("nf")) +
              JuncaoDoMovimento() +
              QStringLiteral("where %1 and danfe.empresa=%2 and danfe.recno=%3 and danfe.autorizacao='NFCEOFFLINE' and "
                             "danfe.ambiente=%4")
                  .arg(ComMovimento(), q(l.EmpresaMenu), q(d.value(0)), q(ambiente)));
      if (!o.isEmpty()) {
        const QString empresa = o.value(1), maquina = o.value(2), numero = o.value(3), cliente = o.value(4);
        const QString erro = ReenviaNotaOffline(f, empresa, maquina, numero, cliente, o.value(5), ambiente);
        if (erro.isEmpty()) TiraDaLista(r.Problemas, numero);
        else problema(r.Problemas, numero, QStringLiteral("empresa[%1] documento[%2] %3").arg(empresa, numero, erro));
      }
      if (abortou()) return r;
    }
    // Second pass: the generation issues or re-sends what is still not authorised.
    // The rows of a company other than the menu's (the filter's company, or
    // every company) are sent holding that company's send too: while its
    // screen, its menu or its background re-send sends them at another
    // workstation, its notes are left on the problem list, never sent twice.
    std::map<QString, std::unique_ptr<TTravaRede>> outras;
    const auto tomaEmpresa = [&](const QString& empresa) {
      if (empresa == l.EmpresaMenu) return renovaOuToma(trava);
      std::unique_ptr<TTravaRede>& t = outras[empresa];
      if (!t) t = std::make_unique<TTravaRede>(NomeTravaContingenciaNFCe(empresa));
      return renovaOuToma(*t);
    };
    const QList<QStringList> segunda = c.linhas(sql);
    for (const QStringList& d : segunda) {
      trava.Renova();
      const QString empresa = d.value(1), numero = d.value(2);
      if (!tomaEmpresa(empresa)) {
        emOutraEstacao(empresa, numero);
        avanca(++passo, 2 * linhas.size());
        continue;
      }
      VendaNFCe automatica;
      automatica.Automatica = true;
      try {
        c.GerarNFCe(empresa, numero, false, automatica);
      } catch (const EAbort&) {
        // A refused document is the generation's own business (it logged why).
      } catch (const std::exception& x) {
        const QString texto = QString::fromUtf8(x.what());
        c.GravaLog(QStringLiteral("EnviarNFCeContingência"),
                   QStringLiteral("erro dentro desta rotina(EnviarNFCeContingencia), verifique: \nEmpresa: ") +
                       empresa + QStringLiteral("  Número: ") + numero + QStringLiteral("\n ") + texto);
        problema(r.Problemas, numero, QStringLiteral("empresa[%1] documento[%2] %3").arg(empresa, numero, texto));
      }
      c.fechaProgresso();
      if (abortou()) return r;
      avanca(++passo, 2 * linhas.size());
      if (!c.proprio()) QCoreApplication::processEvents();
    }
  } catch (const EAbort&) {
  } catch (const std::exception& x) {
    r.Problemas << QString::fromUtf8(x.what());
  }
  // The re-sends of the first pass leave the sending window the screen opened
  // for the authority's status: it closes before the batch's last word.
  c.fechaProgresso();
  // The counts of notes in contingency are read again before the batch's last word.
  AvisoEnvioNFCe::AvisaFimDoEnvio(l.Empresa);
  if (!r.Problemas.isEmpty())
    mensagem(apelido(Sessao.Apelido(), QStringLiteral("houve problemas para o procedimento, verifique: \n")) +
                 r.Problemas.join(QStringLiteral("\r\n")),
             QStringLiteral("Atenção"), QStringLiteral("OK"), clRed);
  else if (r.Linhas == 0)
    mensagem(QStringLiteral("Não foi encontrado registros para envio!"), QStringLiteral("Sucesso"),
             QStringLiteral("OK"), clYellow);
  else mensagem(QStringLiteral("Fim do processo!"), QStringLiteral("Sucesso"), QStringLiteral("OK"), clGreen);
  return r;
}

void DefineImpressaoDanfeNFe(ImpressaoDanfeNFe i) { impressaoDanfeNFe() = std::move(i); }

void InstalaEnvioContingenciaMenu() {
  nfcemenu::DefineEnvioContingenciaMenu([](const nfcemenu::PedidoEnvioContingencia& p) {
    LoteContingencia l;
    l.Empresa = p.Empresa;
    l.EmpresaMenu = p.EmpresaMenu;
    l.Inicio = p.Inicio;
    l.Fim = p.Fim;
    l.Todas = p.Todas;
    l.Progresso = p.Progresso;
    l.Abortar = p.Abortado;
    EnviaLoteContingencia(SessaoCaixaDosGlobais(SessaoDoPrograma()), nfce::ContextoPrograma(), l);
  });
}

}  // namespace nfcetela
