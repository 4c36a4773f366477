/*
 * Exchanges one-line text files with the gateway for a sale, a cancellation, a closing or a
 * receipt reprint. ADM and CRT both go through TransacaoBanese, which sends the request, waits for
 * a status file and then a response file, and keeps a good response in a backup file. What is
 * printed or registered is read from that backup, because the response file is deleted during the
 * exchange. A sale is rebuilt as numbered TEF fields in Resp so that the shared payment
 * registration can use it.
 */
#include "tef/KvTEFDBanese.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include "tef/KvTEFD.h"
#include "tef/KvTEFDTicketCar.h"

namespace {

QStringList leLinhasBanese(const QString& arquivo) {
  QString t = QString::fromLatin1(kvtef::LeArquivoTef(arquivo));
  // Blank lines at the end are dropped, so a file ending in a line break yields no extra empty
  // line; blank lines in the middle stay.
  t.remove(QLatin1Char('\r'));
  QStringList l = t.split(QLatin1Char('\n'));
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

void gravaLinhasBanese(const QString& arquivo, const QStringList& linhas) {
  QByteArray dados;
  for (const QString& l : linhas) dados += (l + QStringLiteral("\r\n")).toLatin1();
  GravaArquivoTef(arquivo, dados);
}

}  // namespace

std::unique_ptr<TKvTEFDResp> TKvTEFDRespBanese::Copia() const {
  auto r = std::make_unique<TKvTEFDRespBanese>();
  r->Assign(*this);
  return r;
}

void TKvTEFDRespBanese::LerCampoExtra(const TKvTEFLinha& Linha) {
  // TransacaoBanese itself adds field 899-130 to the rebuilt answer; it carries the text for the
  // operator.
  if (Linha.Identificacao == 899 && Linha.Sequencia == 130) {
    TextoOperador = Linha.Informacao;
    return;
  }
  TKvTEFDResp::LerCampoExtra(Linha);
}

void TKvTEFDRespBanese::LerConteudo() { kvtefcomum::LeConteudoRespostaPropria(*this, true); }

TKvTEFDBanese::TKvTEFDBanese(TKvTEFD* Dono, const QString& Raiz) : TKvTEFDClass(Dono, gpBanese, QStringLiteral("Banese")) {
  ArqTemp = kvtef::CaminhoTef(Raiz, QStringLiteral("bcard/req/pergunta.tmp"));
  ArqReq = kvtef::CaminhoTef(Raiz, QStringLiteral("bcard/req/pergunta.txt"));
  ArqSTS = kvtef::CaminhoTef(Raiz, QStringLiteral("bcard/resp/status.txt"));
  ArqResp = kvtef::CaminhoTef(Raiz, QStringLiteral("bcard/resp/resposta.txt"));
  ArqRespBkp = kvtef::CaminhoTef(Raiz, QStringLiteral("bcard/resposta.txt"));
  ArqRespMovBkp = kvtef::CaminhoTef(Raiz, QStringLiteral("bcard/copiamovimento.txt"));
  Resp = CriarResposta();
}

std::unique_ptr<TKvTEFDResp> TKvTEFDBanese::CriarResposta() const {
  auto r = std::make_unique<TKvTEFDRespBanese>();
  r->TipoGP = gpBanese;
  return r;
}

void TKvTEFDBanese::AtivarGP() { throw EKvTEFDErro(QStringLiteral("CliBanese não pode ser ativado localmente")); }

// An amount of 12.34 becomes 1234 cents, is padded to 000000001234 and gives
// SP0001TTTTC000000001234.
QString TKvTEFDBanese::LinhaVenda(Currency Valor) {
  // The amount as digits only (cents), whatever the decimal separator.
  QString v = QString::number(CentavosTef(Valor)).rightJustified(12, QLatin1Char('0'));
  return QStringLiteral("SP0001TTTTC") + v.left(12);
}

bool TKvTEFDBanese::EnviarRequisicaoBanese(int Tipo, Currency Valor) {
  const QString linha = Tipo == 0   ? LinhaVenda(Valor)
                        : Tipo == 2 ? QStringLiteral("SP0001TTTTL")
                                    : QStringLiteral("SP0001TTTTM");
  gravaLinhasBanese(ArqTemp, {linha});
  EntregaArquivoTef(ArqTemp, ArqReq);
  return AguardarRespostaBanese(Tipo);
}

bool TKvTEFDBanese::AguardarRespostaBanese(int Tipo) {
  TKvTEFD& d = Dono();
  // The destructor removes the request file on every way out, including a refusal or an exception
  // from a wait.
  struct ApagaRequisicao {
    QString arq;
    ~ApagaRequisicao() { QFile::remove(arq); }
  } apaga{ArqReq};
  bool interromper = false;
  // Both waits share interromper, so an interruption while waiting for the status also ends the
  // wait for the response at once. There is no time limit here: the seconds passed on are those
  // already elapsed.
  auto espera = [&](const QString& arquivo) {
    const QDateTime momento = d.Agora();
    RequisicaoEmAndamento = true;
    try {
      while (!QFileInfo::exists(arquivo) && !interromper)
        interromper = esperaUmPasso(QString(), int(momento.secsTo(d.Agora())));
    } catch (...) {
      fimDaEspera(QString());
      throw;
    }
  };
  espera(ArqSTS);
  QFile::remove(ArqSTS);
  fimDaEspera(QString());
  espera(ArqResp);
  fimDaEspera(QString());
  const QStringList linhas = leLinhasBanese(ArqResp);
  const QString primeira = linhas.value(0);
  // Characters 18 and 19, counted from 0, hold the result. Anything but 00, an empty file
  // included, is a refusal whose text starts at character 24.
  if (primeira.mid(18, 2) != QLatin1String("00")) {
    QFile::remove(ArqResp);
    d.DoExibeMsg(opmOK, primeira.mid(24));
    return false;
  }
  // A closing has its own backup, so a later reprint still finds the last sale or cancellation.
  // The backup is written before the confirmation goes out.
  gravaLinhasBanese(Tipo == 3 ? ArqRespMovBkp : ArqRespBkp, linhas);
  QFile::remove(ArqSTS);
  QFile::remove(ArqResp);
  if (Tipo == 0 || Tipo == 2) CNF({}, {}, {}, {});
  return true;
}

void TKvTEFDBanese::FormatarRespostaBanese(const QString& Hora, QStringList& Linhas, int Modo) {
  const QString primeira = Linhas.value(0);
  QStringList comprovante;
  // The receipt is one run of text cut into 40-column lines: a first line of 124 characters gives
  // pieces starting at 24, 64 and 104, the last with 20 characters.
  for (int i = 24; i < primeira.size(); i += 40) comprovante << primeira.mid(i, 40);
  if (Modo == 1 || Modo == 2) {
    Linhas = comprovante;
    return;
  }
  Linhas = {QStringLiteral("134-000 = ") + Hora, QStringLiteral("102-000 = T.E.F."),
            QStringLiteral("121-000 = ") + kvtefcomum::LinhasEscapadas(comprovante)};
}

void TKvTEFDBanese::ImprimirComprovanteBanese(const QStringList& Linhas) {
  kvtefcomum::ImprimeComprovanteAdministrativo(*this, Linhas, true);
}

void TKvTEFDBanese::CNF(const QString&, const QString&, const QString&, const QString&) {
  TKvTEFD& d = Dono();
  // The confirmation is a fixed line, so the arguments are not used. The response and status files
  // are removed after the pauses so that the next request does not take them for its own.
  gravaLinhasBanese(ArqTemp, {QStringLiteral("CF0000TTTT00")});
  d.Pausa(1000);
  QFile::remove(ArqReq);
  EntregaArquivoTef(ArqTemp, ArqReq);
  d.Pausa(2000);
  QFile::remove(ArqResp);
  d.Pausa(2000);
  QFile::remove(ArqSTS);
}

bool TKvTEFDBanese::TransacaoBanese(const QString& Operacao, const QString&, Currency Valor) {
  for (const QString& a : {ArqTemp, ArqReq, ArqSTS, ArqResp}) ApagarArquivoTef(a);
  if (RequisicaoEmAndamento) throw EKvTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  const QString hora = QTime::currentTime().toString(QStringLiteral("HHmmss"));
  int opcao = -1;
  if (Operacao == QLatin1String("ADM")) {
    if (OnObtemInformacao) OnObtemInformacao(opcao);
    if (opcao == 1) {
      // A reprint sends nothing to the gateway; it needs only the backup of an earlier response.
      if (!QFileInfo::exists(ArqRespBkp)) {
        Dono().DoExibeMsg(opmOK, QStringLiteral("Não existe arquivo de resposta para imprimir"));
        return false;
      }
    } else if (opcao == 2 || opcao == 3) {
      if (!EnviarRequisicaoBanese(opcao, Currency())) return false;
    } else {
      // The operator gave no operation (the dialog was cancelled): nothing is done.
      return false;
    }
  } else if (Operacao == QLatin1String("CRT")) {
    if (!EnviarRequisicaoBanese(0, Valor)) return false;
  } else {
    return false;
  }
  Resp->Limpar();
  if (Operacao == QLatin1String("ADM")) {
    QStringList l = leLinhasBanese(opcao == 3 ? ArqRespMovBkp : ArqRespBkp);
    FormatarRespostaBanese(hora, l, opcao == 1 ? 1 : 2);
    ImprimirComprovanteBanese(l);
    return true;
  }
  QStringList l = leLinhasBanese(ArqRespBkp);
  FormatarRespostaBanese(hora, l, 0);
  TKvTEFArquivo c;
  c.DefineLinhas(l);
  c.GravaInformacao(899, 100, Operacao);
  c.GravaInformacao(899, 101, QString::number(UltimoID));
  c.GravaInformacao(899, 103, QString::number(CentavosTef(Valor)));
  c.GravaInformacao(899, 104, Operacao);
  c.GravaInformacao(899, 130, QStringLiteral("IMPRIMINDO..."));
  Resp->Conteudo = c;
  Resp->LerConteudo();
  Resp->TipoGP = gpBanese;
  return true;
}

bool TKvTEFDBanese::ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) {
  return kvtefcomum::RegistraPagamentoSemConfirmacao(*this, IndiceECF, Valor);
}

bool TKvTEFDBanese::ADM() { return TransacaoBanese(QStringLiteral("ADM"), QStringLiteral("0"), Currency()); }

bool TKvTEFDBanese::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int) {
  VerificarTransacaoPagamento(Valor);
  if (!TransacaoBanese(QStringLiteral("CRT"), DocumentoVinculado, Valor)) return false;
  ProcessarRespostaPagamento(IndiceECF, Valor);
  return true;
}
