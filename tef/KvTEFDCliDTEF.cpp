/*
 * Drives card, cheque and administrative operations through functions resolved at run time from a
 * shared library, and turns the receipt files and log it leaves into an answer object. Inicializar
 * must run first: it resolves the function table that the other calls go through. IniciaFuncaoDPOS
 * is the core: it picks the operation, calls the library, finds the receipt by control number and
 * either prints it or has MontarRespostaDPOS rewrite it as numbered fields for Resp to parse. CRT
 * and CHQ then check and register that answer, and CNF later closes it through
 * FinalizaTransacaoDPOS. The folder in ArqResp, UltimoID and Resp carry state between these calls.
 */
#include "tef/KvTEFDCliDTEF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tef/KvTEFD.h"
#include "tef/KvTEFDTicketCar.h"

namespace {

using FnDTefNada = int (*)();
using FnDTefTexto1 = int (*)(const char*);
using FnDTefTexto2 = int (*)(const char*, const char*);
using FnDTefTexto3 = int (*)(const char*, const char*, const char*);
using FnDTefTexto4 = int (*)(const char*, const char*, const char*, const char*);
using FnDTefTexto7 = int (*)(const char*, const char*, const char*, const char*, const char*, const char*, const char*);
using FnDTefBuffer = int (*)(char*);
using FnDTefCompleta = int (*)(char*, char*, char*, const char*, const char*);

// The text a library left in a buffer: up to its first zero byte, at most Maximo bytes.
QString textoDoBufferDTef(const QByteArray& b, int Maximo) {
  // indexOf gives -1 when the buffer holds no zero byte, and then the whole size counts as the
  // length. Example: a 7-byte buffer holding "123456" and a zero gives fim 6, and with Maximo 6
  // the result is "123456".
  const int fim = b.indexOf('\0');
  return QString::fromLatin1(b.left(qMin(fim < 0 ? int(b.size()) : fim, Maximo)));
}

// The isEmpty test has to come first, since back() needs at least one character. Text made only of
// blanks ends up empty.
QString semBrancosAFimDTef(QString t) {
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  return t;
}

// Characters A to B of a log (counted from 1, inclusive).
QString trechoLogDTef(const QString& Log, int A, int B) { return Log.mid(A - 1, B - A + 1); }

// A log position that must hold a whole number.
qint64 numeroLogDTef(const QString& Trecho) {
  // Surrounding blanks and leading zeros are accepted, so "000000001050" gives 1050. A blank
  // position does not count as 0: toLongLong fails on empty text and the error is raised with the
  // text as it stood in the log.
  bool ok = false;
  const qint64 n = Trecho.trimmed().toLongLong(&ok);
  if (!ok) throw EKvTEFDErro(QStringLiteral("'%1' não é um número válido").arg(Trecho));
  return n;
}

// Lines end in LF or CRLF. The line break that closes the file leaves one empty piece after split,
// which is dropped: "A\r\nB\r\n" gives A, B and "", so two lines remain. Only one such piece goes,
// so earlier blank lines of a receipt are kept, and empty text gives an empty list.
QStringList linhasDoArquivoDTef(const QString& Arquivo) {
  QString t = QString::fromLatin1(kvtef::LeArquivoTef(Arquivo));
  t.remove(QLatin1Char('\r'));
  QStringList l = t.split(QLatin1Char('\n'));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// A library function asked for before the client resolved them.
EKvTEFDGPNaoInicializado naoInicializadoDTef(const QString& Nome) {
  return EKvTEFDGPNaoInicializado(QStringLiteral("Gerenciador Padrão: ") + Nome + QStringLiteral(" não foi inicializado"));
}

}  // namespace

// The library's functions, in the order they are resolved.
struct TKvTEFDCliDTEF::Funcoes {
  // A null slot means "not resolved yet"; carregaFuncoes fills it and the callers test for it.
  // Nothing checks these signatures against the library, because the pointers are stored through
  // void**, so each type must match the real function exactly.
  FnDTefTexto3 IdentificacaoAutomacaoComercial = nullptr;
  FnDTefTexto2 TransacaoResgatePremio = nullptr;
  FnDTefTexto3 TransacaoRecargaCelular = nullptr;
  FnDTefTexto7 TransacaoCheque = nullptr;
  FnDTefTexto3 TransacaoCartaoCredito = nullptr;
  FnDTefTexto1 ConfirmaCartaoCredito = nullptr;
  FnDTefTexto3 TransacaoCartaoDebito = nullptr;
  FnDTefTexto1 ConfirmaCartaoDebito = nullptr;
  FnDTefTexto3 TransacaoCartaoVoucher = nullptr;
  FnDTefTexto4 TransacaoQRCode = nullptr;
  FnDTefTexto1 ConfirmaCartaoVoucher = nullptr;
  FnDTefTexto3 TransacaoCartaoFrota = nullptr;
  FnDTefTexto1 ConfirmaCartaoFrota = nullptr;
  // The argument is memory the library writes into, so the caller must supply a buffer large
  // enough for the text and its closing zero.
  FnDTefBuffer TransacaoCancelamentoPagamento = nullptr;
  FnDTefTexto3 TransacaoPreAutorizacaoCartaoCredito = nullptr;
  FnDTefTexto1 TransacaoConsultaParcelas = nullptr;
  FnDTefTexto1 TransacaoResumoVendas = nullptr;
  FnDTefNada TransacaoReimpressaoCupom = nullptr;
  FnDTefTexto1 ConfirmaCartao = nullptr;
  FnDTefNada FinalizaTransacao = nullptr;
  FnDTefBuffer ObtemLogUltimaTransacao = nullptr;
  FnDTefNada InicializaDPOS = nullptr;
  FnDTefNada FinalizaDPOS = nullptr;
  FnDTefCompleta TransacaoCancelamentoPagamentoCompleta = nullptr;

  // Name and slot of each, in the order of resolving.
  std::vector<std::pair<const char*, void**>> tabela() {
    // Views a typed function pointer as a void** so that one loop can fill slots of different
    // signatures. The addresses point into this object, so the table must not outlive it.
    auto s = [](auto& p) { return reinterpret_cast<void**>(&p); };
    // The text is the exported symbol looked up in the library and must match it letter for
    // letter. A new function needs both a field above and a row here; without the row its slot
    // stays null.
    return {{"IdentificacaoAutomacaoComercial", s(IdentificacaoAutomacaoComercial)},
            {"TransacaoResgatePremio", s(TransacaoResgatePremio)},
            {"TransacaoRecargaCelular", s(TransacaoRecargaCelular)},
            {"TransacaoCheque", s(TransacaoCheque)},
            {"TransacaoCartaoCredito", s(TransacaoCartaoCredito)},
            {"ConfirmaCartaoCredito", s(ConfirmaCartaoCredito)},
            {"TransacaoCartaoDebito", s(TransacaoCartaoDebito)},
            {"ConfirmaCartaoDebito", s(ConfirmaCartaoDebito)},
            {"TransacaoCartaoVoucher", s(TransacaoCartaoVoucher)},
            {"TransacaoQRCode", s(TransacaoQRCode)},
            {"ConfirmaCartaoVoucher", s(ConfirmaCartaoVoucher)},
            {"TransacaoCartaoFrota", s(TransacaoCartaoFrota)},
            {"ConfirmaCartaoFrota", s(ConfirmaCartaoFrota)},
            {"TransacaoCancelamentoPagamento", s(TransacaoCancelamentoPagamento)},
            {"TransacaoPreAutorizacaoCartaoCredito", s(TransacaoPreAutorizacaoCartaoCredito)},
            {"TransacaoConsultaParcelas", s(TransacaoConsultaParcelas)},
            {"TransacaoResumoVendas", s(TransacaoResumoVendas)},
            {"TransacaoReimpressaoCupom", s(TransacaoReimpressaoCupom)},
            {"ConfirmaCartao", s(ConfirmaCartao)},
            {"FinalizaTransacao", s(FinalizaTransacao)},
            {"ObtemLogUltimaTransacao", s(ObtemLogUltimaTransacao)},
            {"InicializaDPOS", s(InicializaDPOS)},
            {"FinalizaDPOS", s(FinalizaDPOS)},
            {"TransacaoCancelamentoPagamentoCompleta", s(TransacaoCancelamentoPagamentoCompleta)}};
  }
};

// ---------------------------------------------------------------- response

std::unique_ptr<TKvTEFDResp> TKvTEFDRespCliDTEF::Copia() const {
  // Builds the same derived type, so the copy keeps this class's own reading of the fields instead
  // of falling back to the base class.
  auto r = std::make_unique<TKvTEFDRespCliDTEF>();
  r->Assign(*this);
  return r;
}

void TKvTEFDRespCliDTEF::LerConteudo() {
  kvtefcomum::LeConteudoRespostaPropria(*this, true);
  // Each copy of the receipt is a line of its own here (the shared reader also
  // appends the first copy to the second).
  QString t = QString::fromLatin1(kvtef::Desescapa(LeInformacao(122, 0)));
  t.remove(QLatin1Char('\r'));
  ComprovanteVia2 = t.split(QLatin1Char('\n'));
  if (!ComprovanteVia2.isEmpty() && ComprovanteVia2.last().isEmpty()) ComprovanteVia2.removeLast();
  // Without a 122-000 line there is no second copy at all, whatever the shared reader or the split
  // above put in the list.
  if (Conteudo.IndiceLinha(122, 0) < 0) ComprovanteVia2.clear();
}

void TKvTEFDRespCliDTEF::LerCampoExtra(const TKvTEFLinha& Linha) {
  const QString texto = QString::fromLatin1(kvtef::Desescapa(Linha.Informacao));
  switch (Linha.Identificacao) {
    // MontarRespostaDPOS writes these two for a top-up from the same log characters that feed
    // field 105, so they are accepted here and not stored again.
    case 123: case 124: return;
    case 125: TelefoneRecarga = texto; return;
    case 126:
      // A top-up's amount is never below 0, as no amount of an answer is.
      ValorRecarga = CampoDecimalNaoNegativo(texto, FormatarChaveTef(Linha.Identificacao, Linha.Sequencia));
      return;
    case 127: OperadoraCelular = texto; return;
    case 128: NomeOperadoraCelular = texto; return;
    case 135:
      // The discount is taken off in whole cents, which avoids fractions: 100.00 less 10.00 is
      // 10000 - 1000 = 9000 cents, so 90.00. Valor must already hold the full amount when this
      // field is read, and reading the field twice would subtract twice.
      Desconto = CampoMoeda(Linha);
      Valor = MoedaDeCentavosTef(CentavosTef(Valor) - CentavosTef(Desconto));
      return;
    case 140: NFCeSAT.CNPJCredenciadora = texto; return;
    default: TKvTEFDResp::LerCampoExtra(Linha); return;
  }
}

// ---------------------------------------------------------------- client

TKvTEFDCliDTEF::TKvTEFDCliDTEF(TKvTEFD* Dono, const QString& Raiz)
    : TKvTEFDClass(Dono, gpCliDTEF, QStringLiteral("CliDTEF")), f_(std::make_unique<Funcoes>()) {
  // Operations go through library calls, not through request and status files, so these paths stay
  // empty. Only ArqResp is used, and it holds the receipt folder, not a file.
  ArqTemp.clear();
  ArqReq.clear();
  ArqSTS.clear();
  GPExeName.clear();
  DefinePastaComprovantes(QDir(Raiz).filePath(QStringLiteral("DPOS3x25/CUPONS/")));
  // A virtual call made while the base class is being constructed cannot reach this class's
  // CriarResposta, so the answer object of the right type is created here.
  Resp = CriarResposta();
}

// The library stays loaded for the rest of the run, as its functions stay resolved.
TKvTEFDCliDTEF::~TKvTEFDCliDTEF() = default;

std::unique_ptr<TKvTEFDResp> TKvTEFDCliDTEF::CriarResposta() const {
  auto r = std::make_unique<TKvTEFDRespCliDTEF>();
  r->TipoGP = gpCliDTEF;
  return r;
}

void TKvTEFDCliDTEF::DefinePastaComprovantes(const QString& Pasta) {
  // File names are appended straight to ArqResp, so it must end in a separator. An empty folder
  // stays empty, and receipts are then looked for relative to the current directory.
  ArqResp = Pasta.trimmed();
  if (!ArqResp.isEmpty() && !ArqResp.endsWith(QLatin1Char('/')) && !ArqResp.endsWith(QLatin1Char('\\')))
    ArqResp += QLatin1Char('/');
}

// Gives the fixed 12-digit form the library is passed: 10.50 is 1050 cents and becomes
// "000000001050".
QString TKvTEFDCliDTEF::Valor12(Currency Valor) {
  // The amount in cents, rounded: the card is charged what the sale is paid.
  return QString::number(CentavosTef(Valor)).rightJustified(12, QLatin1Char('0'), true);
}

// Pads to six characters: "42" becomes "000042" and an empty document "000000". Longer text is cut
// to its first six characters.
QString TKvTEFDCliDTEF::Cupom6(const QString& Documento) { return Documento.rightJustified(6, QLatin1Char('0'), true); }

void TKvTEFDCliDTEF::carregaFuncoes() {
  // The name is set only while nothing is loaded, so a later change of NomeBiblioteca cannot mix
  // functions of two libraries in one table.
  if (!biblioteca_.isLoaded()) biblioteca_.setFileName(NomeBiblioteca.trimmed());
  // Filled slots are skipped, so a repeated call costs little, and a call after a failure goes on
  // from the slots still empty.
  for (auto [nome, slot] : f_->tabela()) {
    if (*slot) continue;
    *slot = reinterpret_cast<void*>(biblioteca_.resolve(nome));
    // resolve() loads the library on first use, so a library that cannot be loaded shows up here
    // as a failure of the first name in the table. The log gets the loader's own reason, while the
    // exception names the function and the library.
    if (!*slot) {
      RegistrarLog(Name + QStringLiteral(" ") + biblioteca_.errorString());
      throw EKvTEFDErro(QStringLiteral("Erro ao carregar a função:") + QLatin1String(nome) + QStringLiteral(" de: ") +
                        NomeBiblioteca.trimmed());
    }
  }
}

// Does nothing when already initialised. The handlers are checked before the library is touched,
// because IniciaFuncaoDPOS relies on them to choose the operation. An exception up to the flag
// below leaves the client uninitialised, so the call can be repeated.
void TKvTEFDCliDTEF::Inicializar() {
  if (Inicializado()) return;
  if (!OnExibeMenu) throw EKvTEFDErro(QStringLiteral("Evento \"OnExibeMenu\" não programado"));
  if (!OnObtemInformacao) throw EKvTEFDErro(QStringLiteral("Evento \"OnObtemInformacao\" não programado"));
  carregaFuncoes();
  f_->InicializaDPOS();
  const TKvTEFDIdentificacao& id = Dono().Identificacao;
  // The temporary byte arrays live until the end of this full statement, so the pointers are valid
  // only during the call.
  f_->IdentificacaoAutomacaoComercial(id.NomeAplicacao.toLatin1().constData(), id.VersaoAplicacao.toLatin1().constData(),
                                      "11");
  // The flag is set before pending transactions are handled, so anything in that step that comes
  // back to this client finds it initialised.
  defineInicializado(true);
  RegistrarLog(Name + QStringLiteral(" Inicializado CliDTEF"));
  TratarTransacoesPendentes(true);
}

void TKvTEFDCliDTEF::DesInicializar() {
  // The null test lets this run on a client that never resolved its functions. The slots stay
  // filled afterwards, so a later Inicializar only has to call InicializaDPOS and identify the
  // application again.
  if (f_->FinalizaDPOS) f_->FinalizaDPOS();
  defineInicializado(false);
  RegistrarLog(Name + QStringLiteral(" DesInicializado"));
}

void TKvTEFDCliDTEF::AtivarGP() { throw EKvTEFDErro(QStringLiteral("CliDTEF não pode ser ativado localmente")); }

QString TKvTEFDCliDTEF::logUltimaTransacao(bool Estendido) {
  // The buffer is both request and reply: left zeroed it asks for the normal log, and with the
  // keyword written into it for the extended one. It holds 258 characters plus a closing zero.
  // Trailing blanks are removed, so the text can be shorter than 258 and positions near its end
  // may come back empty.
  QByteArray b(259, '\0');
  if (Estendido) qstrcpy(b.data(), "LOGESTENDIDO");
  f_->ObtemLogUltimaTransacao(b.data());
  return semBrancosAFimDTef(textoDoBufferDTef(b, 258));
}

// Runs one operation from choice to receipt. It returns 0 on success and -1 when the operator
// leaves the menu; any other outcome is an exception. The Modalidade passed in counts for "CHQ",
// while "CRT" replaces it with the handler's choice and "ADM" with the menu's.
int TKvTEFDCliDTEF::IniciaFuncaoDPOS(int Modalidade, const QString& Operacao, Currency Valor, const QString& Documento) {
  if (RequisicaoEmAndamento) throw EKvTEFDErro(QStringLiteral("Requisição anterior não concluida"));
  if (Operacao == QLatin1String("CRT")) {
    int item = -1;
    if (OnObtemInformacao) OnObtemInformacao(item);
    // Zero, a negative value and an absent handler all end here, before the library is called.
    if (item <= 0) throw EKvTEFDErro(QStringLiteral("Tipo de cartão não informado"));
    Modalidade = item;
  } else if (Operacao == QLatin1String("ADM")) {
    // Entry N belongs to menu text N in the list below, so both must change together: item 2,
    // "Reimpressão", gives 7.
    static const int modalidades[] = {6, 9, 7, 8, 11, 12, 14};
    const QStringList opcoes{QStringLiteral("Cancelamento"),      QStringLiteral("Consulta de Parcelas"),
                             QStringLiteral("Reimpressão"),       QStringLiteral("Resumo das Vendas"),
                             QStringLiteral("Resgate de Prêmios"), QStringLiteral("Recarga de Celular"),
                             QStringLiteral("Cancelamento via Qr Code")};
    int item = 0;
    for (;;) {
      // Asking to go back shows the menu again, unless the handler also set item to 30: then the
      // operation ends with -1 and no library call.
      if (item == 30) return -1;
      bool voltar = false;
      item = -1;
      if (OnExibeMenu) OnExibeMenu(QStringLiteral("Selecione a operação desejada"), opcoes, item, voltar);
      if (voltar) continue;
      // Any other item leaves Modalidade as passed. ADM passes 0, which matches no case below, so
      // resultado stays -1 and the error after the switch is raised.
      if (item >= 0 && item <= 6) Modalidade = modalidades[item];
      break;
    }
  }
  int resultado = -1;
  const QDateTime agora = Dono().Agora();
  const QString data = agora.toString(QStringLiteral("yyyyMMdd"));
  const QString hora = agora.toString(QStringLiteral("HHmmss"));
  const QString valorTexto = QString::number(CentavosTef(Valor));
  RegistrarLog(QStringLiteral("*** IniciaFuncaoDPOS. Modalidade: ") + Operacao + QStringLiteral(" Valor: ") + valorTexto +
               QStringLiteral(" Documento: ") + Documento + QStringLiteral(" Data: ") + data + QStringLiteral(" Hora: ") +
               hora);
  // These arrays are named variables because the raw pointers taken from them are used throughout
  // the switch; pointers into temporaries would dangle.
  const QByteArray v12 = Valor12(Valor).toLatin1(), cupom = Cupom6(Documento).toLatin1();
  // The time serves as the control number. It goes to the library and later names the receipt
  // file, so 143005 on terminal 001 is looked up as "143005.001". The two cancellations replace it
  // with the number the library returns.
  QString controle = hora;
  const QByteArray ctlBytes = controle.toLatin1();
  const char *v12c = v12.constData(), *cup = cupom.constData(), *ctl = ctlBytes.constData();
  Funcoes& f = *f_;
  // A function the library did not give (the client was not initialised) is never called.
  auto exige = [this](const void* p) {
    if (!p)
      throw naoInicializadoDTef(Name);
  };
  switch (Modalidade) {
    case 1: exige(reinterpret_cast<void*>(f.TransacaoCartaoCredito)); resultado = f.TransacaoCartaoCredito(v12c, cup, ctl); break;
    case 2: exige(reinterpret_cast<void*>(f.TransacaoCartaoDebito)); resultado = f.TransacaoCartaoDebito(v12c, cup, ctl); break;
    case 3: exige(reinterpret_cast<void*>(f.TransacaoCartaoVoucher)); resultado = f.TransacaoCartaoVoucher(v12c, cup, ctl); break;
    case 5:
      exige(reinterpret_cast<void*>(f.TransacaoCheque));
      resultado = f.TransacaoCheque(v12c, cup, ctl, "00", "000", "00000000", "000");
      break;
    case 6: {
      exige(reinterpret_cast<void*>(f.TransacaoCancelamentoPagamento));
      // Six characters plus the closing zero. The returned control number takes the place of the
      // time, because the receipt lookup and the confirmation below both use it.
      QByteArray b(7, '\0');
      resultado = f.TransacaoCancelamentoPagamento(b.data());
      controle = semBrancosAFimDTef(textoDoBufferDTef(b, 6));
      break;
    }
    case 7: exige(reinterpret_cast<void*>(f.TransacaoReimpressaoCupom)); resultado = f.TransacaoReimpressaoCupom(); break;
    case 8: exige(reinterpret_cast<void*>(f.TransacaoResumoVendas)); resultado = f.TransacaoResumoVendas(ctl); break;
    case 9: exige(reinterpret_cast<void*>(f.TransacaoConsultaParcelas)); resultado = f.TransacaoConsultaParcelas(ctl); break;
    case 10: exige(reinterpret_cast<void*>(f.TransacaoCartaoFrota)); resultado = f.TransacaoCartaoFrota(v12c, cup, ctl); break;
    case 11: exige(reinterpret_cast<void*>(f.TransacaoResgatePremio)); resultado = f.TransacaoResgatePremio(cup, ctl); break;
    case 12:
      exige(reinterpret_cast<void*>(f.TransacaoRecargaCelular));
      resultado = f.TransacaoRecargaCelular("00", "000000000", ctl);
      break;
    case 13: exige(reinterpret_cast<void*>(f.TransacaoQRCode)); resultado = f.TransacaoQRCode(v12c, cup, ctl, ""); break;
    case 14: {
      exige(reinterpret_cast<void*>(f.TransacaoCancelamentoPagamentoCompleta));
      // Each buffer has one byte more than its text for the closing zero. Only the third is read
      // back, as the control number of up to 8 characters.
      QByteArray b1(15, '\0'), b2(9, '\0'), b3(9, '\0');
      resultado = f.TransacaoCancelamentoPagamentoCompleta(b1.data(), b2.data(), b3.data(), "S", "Q");
      controle = textoDoBufferDTef(b3, 8);
      break;
    }
    default: break;
  }
  // A refused operation stops here, before Resp is cleared and UltimoID advances, so the previous
  // answer is still intact.
  if (resultado != 0) throw EKvTEFDErro(QStringLiteral("Retorno DTEF -> ") + QString::number(resultado));
  // This operation has no receipt to read and no confirmation to send, so it ends without touching
  // Resp.
  if (Modalidade == 11) return 0;
  Resp->Limpar();
  ++UltimoID;
  // The counter has just advanced, so a payment without a document gets its own number: with
  // UltimoID going from 7 to 8, the document is "8".
  const QString documento = Documento.isEmpty() ? QString::number(UltimoID) : Documento;
  const bool administrativa = Modalidade == 6 || Modalidade == 7 || Modalidade == 8 || Modalidade == 9 ||
                              Modalidade == 12 || Modalidade == 14;
  // An administrative operation is confirmed to the library also when its receipt failed.
  auto confirmaAdministrativa = [&] {
    if (!administrativa) return;
    // controle is captured by reference, so this sends the number a cancellation got back, not the
    // time it started with. The same function confirms every administrative operation, whatever
    // its kind.
    f.ConfirmaCartaoCredito(controle.toLatin1().constData());
    f.FinalizaTransacao();
  };
  try {
    if (Modalidade == 7 || Modalidade == 9) {
      // Reprints and instalment queries leave their text under this fixed name instead of one
      // built from the control number. When the file does not exist, nothing is printed and no
      // error is raised.
      const QString ultimo = ArqResp + QStringLiteral("ULTIMO.PRN");
      if (QFileInfo::exists(ultimo)) {
        const QStringList linhas = linhasDoArquivoDTef(ultimo);
        // Removed before printing, once its lines are in memory, so a later operation cannot pick
        // up this receipt as its own.
        QFile::remove(ultimo);
        ImprimirComprovanteDPOS(linhas);
        ApagarArquivoTef(Resp->ArqCopia);
      }
    } else {
      const QString arquivo = ArqResp + controle + QLatin1Char('.') + NumeroTerminal;
      QStringList linhas = linhasDoArquivoDTef(arquivo);
      if (administrativa) {
        ImprimirComprovanteDPOS(linhas);
        // Deleted only after printing has returned; if printing throws, the receipt file stays on
        // disk.
        ApagarArquivoTef(arquivo);
        ApagarArquivoTef(Resp->ArqCopia);
      } else {
        // linhas goes in as the receipt text and comes out as answer fields. The 899 records must
        // be added after DefineLinhas and before LerConteudo, which reads the finished content.
        MontarRespostaDPOS(controle, linhas);
        Resp->Conteudo.DefineLinhas(linhas);
        Resp->Conteudo.GravaInformacao(899, 100, Operacao);
        Resp->Conteudo.GravaInformacao(899, 101, QString::number(UltimoID));
        Resp->Conteudo.GravaInformacao(899, 102, documento);
        // This is the amount asked for, in cents; the log supplies only the discount.
        Resp->Conteudo.GravaInformacao(899, 103, QString::number(CentavosTef(Valor)));
        Resp->Conteudo.GravaInformacao(899, 104, QString::number(Modalidade));
        Resp->Conteudo.GravaInformacao(899, 130, QStringLiteral("IMPRIMINDO..."));
        Resp->TipoGP = gpCliDTEF;
        Resp->LerConteudo();
      }
    }
  } catch (...) {
    // The library is told before the exception goes on, so a failed print or an unreadable receipt
    // does not leave the operation open there. For payments this call does nothing.
    confirmaAdministrativa();
    throw;
  }
  confirmaAdministrativa();
  return resultado;
}

// Replaces the receipt text in Linhas with answer lines of the form "code-sequence = value", built
// from that text and both logs. A log position that should be a number and is not raises an error
// before Linhas is changed.
void TKvTEFDCliDTEF::MontarRespostaDPOS(const QString& Controle, QStringList& Linhas) {
  const QString log = logUltimaTransacao(false);
  const QString logEstendido = logUltimaTransacao(true);
  QStringList via1, via2;
  int corte = -1;
  for (int i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].contains(QLatin1String("NSU D-TEF"))) {
      corte = i;
      break;
    }
  via1 = corte < 0 ? Linhas : Linhas.mid(0, corte + 1);
  if (corte >= 0) via2 = Linhas.mid(corte + 1);

  static const std::pair<const char*, std::pair<const char*, const char*>> tipos[] = {
      {"CHQ", {"00", "Cheque"}},
      {"CDB", {"01", "Cartão de Débito"}},
      {"CCR", {"02", "Cartão de Crédito"}},
      {"CCV", {"03", "Cartão tipo Voucher"}},
      {"CEL", {"04", "Recarga Celular"}},
      {"QRC", {"05", "QR Code"}}};
  // These values stay when the log's type is not in the table.
  QString codigo = QStringLiteral("99"), descricao = QStringLiteral("Outros Cartões");
  const QString tipo = trechoLogDTef(log, 11, 13);
  for (const auto& [chave, valor] : tipos)
    if (tipo == QLatin1String(chave)) {
      codigo = QLatin1String(valor.first);
      descricao = QString::fromUtf8(valor.second);
    }
  static const std::pair<const char*, const char*> parcelamentos[] = {{"AV", "00"}, {"PD", "01"}, {"PS", "02"}, {"PC", "03"}};
  // An unknown instalment code leaves this empty and field 100 then has only the two type digits:
  // "CCR" with "PC" gives "0203", and with an unknown code just "02".
  QString parcelamento;
  const QString p = trechoLogDTef(log, 112, 113);
  for (const auto& [chave, valor] : parcelamentos)
    if (p == QLatin1String(chave)) parcelamento = QLatin1String(valor);

  // Field 105 reorders the log's date: characters 14 to 21 reading DDMMYYYY are joined as
  // YYYYMMDD, followed by the six time characters 22 to 27.
  QStringList r{QStringLiteral("134-000 = ") + Controle,
                QStringLiteral("100-000 = ") + codigo + parcelamento,
                QStringLiteral("101-000 = ") + descricao,
                QStringLiteral("102-000 = T.E.F."),
                QStringLiteral("105-000 = ") + trechoLogDTef(log, 18, 21) + trechoLogDTef(log, 16, 17) +
                    trechoLogDTef(log, 14, 15) + trechoLogDTef(log, 22, 27),
                QStringLiteral("121-000 = ") + kvtefcomum::LinhasEscapadas(via1),
                QStringLiteral("122-000 = ") + kvtefcomum::LinhasEscapadas(via2)};
  // Only a top-up has these positions filled in a way the answer needs. Fields 125 to 128 are the
  // ones LerCampoExtra stores.
  if (codigo == QLatin1String("04")) {
    r << QStringLiteral("123-000 = ") + trechoLogDTef(log, 14, 21).trimmed()
      << QStringLiteral("124-000 = ") + trechoLogDTef(log, 22, 27).trimmed()
      << QStringLiteral("125-000 = ") + trechoLogDTef(log, 47, 58).trimmed()
      << QStringLiteral("126-000 = ") + trechoLogDTef(log, 62, 73).trimmed()
      << QStringLiteral("127-000 = ") + trechoLogDTef(log, 74, 78).trimmed()
      << QStringLiteral("128-000 = ") + trechoLogDTef(log, 81, 120).trimmed();
  }
  if (codigo == QLatin1String("01"))
    r << QStringLiteral("130-000 = ") + QString::number(numeroLogDTef(trechoLogDTef(log, 215, 226)));
  // The discount comes from the extended log and must be numeric even when there is none:
  // "000000000500" adds a line with 500, while all zeros adds no line, so the amount is not
  // reduced.
  const qint64 desconto = numeroLogDTef(trechoLogDTef(logEstendido, 51, 62));
  if (desconto > 0) r << QStringLiteral("135-000 = ") + QString::number(desconto);
  r << QStringLiteral("140-000 = ") + trechoLogDTef(logEstendido, 120, 133);
  Linhas = r;
}

void TKvTEFDCliDTEF::ImprimirComprovanteDPOS(const QStringList& Linhas) {
  // An empty receipt prints nothing and counts as a failed print: the operator is
  // asked whether to print again.
  kvtefcomum::ImprimeComprovanteAdministrativo(*this, Linhas, true);
}

// Confirms one transaction and, when Confirma is true, closes the library's whole session of
// transactions. The kind of card is asked again from the handler, since the caller does not pass
// it.
void TKvTEFDCliDTEF::FinalizaTransacaoDPOS(const QString& Rede, bool Confirma, const QString& NSU,
                                          const QString& Documento) {
  int item = 0;
  if (OnObtemInformacao) OnObtemInformacao(item);
  // Every negative answer counts as "no card kind", which goes straight to finalising. An absent
  // handler leaves 0, which uses the general confirmation.
  const int modalidade = item < 0 ? -1 : item;
  const QDateTime agora = Dono().Agora();
  RegistrarLog(QStringLiteral("*** FinalizaTransacaoDPOS. Confirma: ") + (Confirma ? QStringLiteral("SIM") : QStringLiteral("NAO")) +
               QStringLiteral(" Documento: ") + Documento + QStringLiteral(" Data: ") +
               agora.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" Hora: ") +
               agora.toString(QStringLiteral("HHmmss")));
  // ADM passes "0" because IniciaFuncaoDPOS has already confirmed its operation, so here it is
  // only logged.
  if (Rede == QLatin1String("0")) return;
  if (!f_->FinalizaTransacao)
    throw naoInicializadoDTef(Name);
  const QByteArray nsuBytes = NSU.toLatin1();
  const char* nsu = nsuBytes.constData();
  int resultado = -1;
  switch (modalidade) {
    case 0: case 13: resultado = f_->ConfirmaCartao(nsu); break;
    case 1: resultado = f_->ConfirmaCartaoCredito(nsu); break;
    case 2: resultado = f_->ConfirmaCartaoDebito(nsu); break;
    case 3: resultado = f_->ConfirmaCartaoVoucher(nsu); break;
    case 10: resultado = f_->ConfirmaCartaoFrota(nsu); break;
    case -1: resultado = f_->FinalizaTransacao(); break;
    default: break;
  }
  if (resultado == 0 && Confirma) f_->FinalizaTransacao();
  // The library reports that the transaction did not go through: the operator is told and NCN is
  // called.
  if (resultado == 11) {
    Dono().DoExibeMsg(opmOK, QStringLiteral("Transação não efetuada."));
    NCN(Rede, NSU, QString(), Currency(), QString());
  }
}

bool TKvTEFDCliDTEF::ADM() {
  // Leaving the menu gives -1, so ADM returns false without finalising; library errors reach the
  // caller as exceptions.
  const int r = IniciaFuncaoDPOS(0, QStringLiteral("ADM"), Currency(), QStringLiteral("0"));
  if (r == 0) FinalizaTransacaoDPOS(QStringLiteral("0"), true, QString(), QString());
  return r == 0;
}

bool TKvTEFDCliDTEF::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int) {
  // Checked before the library is called, so a payment that fails this check never reaches the
  // card network.
  VerificarTransacaoPagamento(Valor);
  const int r = IniciaFuncaoDPOS(0, QStringLiteral("CRT"), Valor, DocumentoVinculado);
  // This network can undo: an answer with a field that could not be read, or
  // approving another amount than the one asked, is refused and undone, not registered.
  Resp->ConfereValorPedido(Valor);
  if (DesfazRespostaRecusada()) return false;
  ProcessarRespostaPagamento(IndiceECF, Valor);
  return r == 0;
}

bool TKvTEFDCliDTEF::CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, const QString&, QChar,
                          const QString&, const QDate&, const QString&, const QString&, const QString&, const QString&,
                          const QString&, const QString&, const QString&, const QString&) {
  VerificarTransacaoPagamento(Valor);
  // The kind is fixed, so no choice is asked. The cheque details of the signature are not used:
  // IniciaFuncaoDPOS sends zeros for them.
  const int r = IniciaFuncaoDPOS(5, QStringLiteral("CHQ"), Valor, DocumentoVinculado);
  // This network can undo: an answer with a field that could not be read, or
  // approving another amount than the one asked, is refused and undone, not registered.
  Resp->ConfereValorPedido(Valor);
  if (DesfazRespostaRecusada()) return false;
  ProcessarRespostaPagamento(IndiceECF, Valor);
  return r == 0;
}

bool TKvTEFDCliDTEF::ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) {
  return kvtefcomum::RegistraPagamentoSemConfirmacao(*this, IndiceECF, Valor);
}

void TKvTEFDCliDTEF::CNF(const QString& Rede, const QString& NSU, const QString&, const QString& DocumentoVinculado) {
  int abertas = 0;
  // With several cards on one sale, only the last confirmation may finalise. As long as each
  // answer is marked once confirmed, three open ones give counts of 3, 2 and 1, and only the last
  // passes Confirma as true.
  for (const auto& r : Dono().RespostasPendentes)
    if (!r->ConfirmacaoEnviada) ++abertas;
  FinalizaTransacaoDPOS(Rede, abertas < 2, NSU, DocumentoVinculado);
}

void TKvTEFDCliDTEF::NCN(const QString&, const QString&, const QString&, Currency, const QString&) {
  // The arguments are ignored: FinalizaTransacao takes no NSU, so this acts on whatever the
  // library holds open and cannot single out one transaction.
  if (!f_->FinalizaTransacao)
    throw naoInicializadoDTef(Name);
  f_->FinalizaTransacao();
}

bool TKvTEFDCliDTEF::CNC(const QString& Rede, const QString& NSU, const QDateTime&, Currency, const QString&) {
  FinalizaTransacaoDPOS(Rede, true, NSU, QString());
  return true;
}

bool TKvTEFDCliDTEF::CNCAtual() {
  // Works on a copy because CNC takes references; they stay valid even if Resp is cleared or
  // replaced during the cancellation.
  const auto r = Resp->Copia();
  return CNC(r->Rede, r->NSU, r->DataHoraComprovante, r->Valor, r->CodigoAutorizacao);
}
