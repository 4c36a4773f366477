/*
 * Writes CNAB 400 remittances and reads CNAB 400 returns for bank 707, and builds the slip's own
 * number, check digit and barcode free field. On the way out the header record goes into the list
 * first and each title then appends its detail and invoice records, numbered from the list's size.
 * On the way back the header is checked against the beneficiary before the title list is cleared
 * and refilled. Small constant tables translate codes to kinds and back. The check digit is the
 * shared piece: the printed number and the free field both ask the same method for it.
 */
#include "finance/boleto/banks/KvBancoDaycoval.h"

#include <QFileInfo>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvArquivos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as; another code is toRetornoTipo206.
const cnab::CodigoTipo kOcorrenciasDaycoval[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {5, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {22, toRetornoConfirmacaoAlteracaoNumeroTituloDadoCedente},
    {6, toRetornoLiquidacaoNormal},
    {8, toRetornoLiquidacaoCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaTerSidoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoEntradaTituloCartorio},
    {24, toRetornoConfirmaRecebimentoOrdemNaoProtestar},
    {28, toRetornoDebitoTarifasCustas},
    {40, toRetornoDebitoTarifasCustas},
    {96, toRetornoDebitoTarifasCustas},
    {97, toRetornoDebitoTarifasCustas},
    {98, toRetornoDebitoTarifasCustas},
    {99, toRetornoDebitoTarifasCustas},
    {43, toRetornoInstrucaoProtestoProcessada},
};

// Keyed by code and not by kind, so that 28, 40 and 96 to 99, which share one kind, keep their own
// texts. Each code of kOcorrenciasDaycoval has a text here; a code added to that table alone would
// read with an empty description.
const cnab::TextoCodigo kDescricoesDaycoval[] = {
    {2, u"02 Entrada Confirmada"},
    {3, u"03 Entrada Rejeitada"},
    {5, u"05 Campo Livre Alterado"},
    {6, u"06 Liquidação Normal"},
    {8, u"08 Liquidação em Cartório"},
    {9, u"09 Baixa Automática"},
    {10, u"10 Baixa pôr ter sido liquidado"},
    {12, u"12 Confirma Abatimento"},
    {13, u"13 Abatimento Cancelado"},
    {14, u"14 Vencimento Alterado"},
    {15, u"15 Baixa Rejeitada"},
    {16, u"16 Instrução Rejeitada"},
    {19, u"19 Confirma Recebimento de Ordem de Protesto"},
    {20, u"20 Confirma Recebimento de Ordem de Sustação"},
    {22, u"22 Seu Número Alterado"},
    {23, u"23 Título enviado para Cartório"},
    {24, u"24 Confirma recebimento de ordem de não protestar"},
    {28, u"28 Débito de tarifas/custas – Correspondentes"},
    {40, u"40 Tarifa de entrada (debitada na liquidação)"},
    {43, u"43 Baixado por ter sido protestado"},
    {96, u"96 Tarifa sobre instruções – Mês anterior"},
    {97, u"97 Tarifa sobre baixas – Mês anterior"},
    {98, u"98 Tarifa sobre entradas – Mês anterior"},
    {99, u"99 Tarifa sobre instrução de protesto/sustação – mês anterior"},
};

// Remittance occurrence codes of the detail; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesDaycoval[] = {
    {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaTipo25},            {8, toRemessaTipo18},
    {9, toRemessaProtestar},        {10, toRemessaTipo26},            {11, toRemessaDispensarJuros},
};

// The remittance codes read back.
const cnab::CodigoTipo kRemessasDaycoval[] = {
    {2, toRemessaBaixar},        {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento},
    {7, toRemessaTipo25},        {8, toRemessaTipo18},
    {9, toRemessaProtestar},     {10, toRemessaSustarProtestoManterCarteira},
    {11, toRemessaTipo27},       {18, toRemessaSustarProtestoBaixarTitulo},
    {30, toRemessaTipo39},       {31, toRemessaTipo33},
    {34, toRemessaTipo28},       {35, toRemessaTipo29},
    {37, toRemessaTipo08},       {38, toRemessaTipo31},
    {47, toRemessaTipo32},
};

// The keys are upper case because the detail record upper-cases the title's kind before looking it
// up.
const cnab::EspecieCodigo kEspeciesDaycoval[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// The wallets whose own-number digit leaves the branch out.
const char* const kCarteirasSemAgencia[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                            "112", "212", "166", "113", "126", "131", "145", "150", "168"};

}  // namespace

// TamanhoMaximoNossoNum sets the padding of the own number in the check digit and in the printed
// number, and the width LerRetorno400 reads. MontarCampoLivre has the same ten positions written
// out as 15 to 24, so the two must change together.
TKvBancoDaycoval::TKvBancoDaycoval(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 707;
  Digito = 2;
  Nome = QStringLiteral("Banco Daycoval");
  TamanhoMaximoNossoNum = 10;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 3;
}

bool TKvBancoDaycoval::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// The digit is the modulo 10 of branch, wallet and the ten-digit own number. Wallet 121 with
// branch 0001 and number 123 gives "00011210000000123"; wallet 112 is in kCarteirasSemAgencia, so
// its text is "1120000000123". The wallet is compared exactly as the title holds it.
QString TKvBancoDaycoval::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  const QString nosso = PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum);
  bool semAgencia = false;
  for (const char* c : kCarteirasSemAgencia) semAgencia = semAgencia || Titulo.Carteira() == QLatin1String(c);
  const QString documento = (semAgencia ? QString() : Cedente().Agencia()) + Titulo.Carteira() + nosso;
  // Punctuation is dropped after joining, so a branch typed with a separator gives the same digit
  // as one without.
  return cnab::DigitoModulo10(KvCalcDigito, SoDigitos(documento));
}

// The insert positions count on a wallet of three characters. Wallet 121 and number 123 become
// "1210000000123", then "121/0000000123" and, with the hyphen at index 14, "121/0000000123-"
// followed by the digit.
QString TKvBancoDaycoval::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  QString t = Titulo.Carteira() + PreencheEsquerda(Titulo.NossoNumero(), TamanhoMaximoNossoNum);
  t.insert(3, u'/');
  t.insert(14, u'-');
  return t + CalcularDigitoVerificador(Titulo);
}

// The five fields fill the 25 positions exactly: 4 of branch, 3 of wallet, 7 of operation, 10 of
// own number and 1 of digit. The operation comes from the beneficiary's Operacao and not from the
// account.
QString TKvBancoDaycoval::MontarCampoLivre(const TKvTitulo& Titulo) {
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(25, QStringLiteral("campo livre"), &Titulo);
  return r.N(1, 4, c.Agencia().trimmed(), QStringLiteral("a agência"))
      .N(5, 7, Titulo.Carteira().trimmed(), QStringLiteral("a carteira"))
      .N(8, 14, c.Operacao.trimmed(), QStringLiteral("a operação"))
      .N(15, 24, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .N(25, 25, CalcularDigitoVerificador(Titulo), QStringLiteral("o dígito do nosso número"))
      .Texto();
}

// A name set by the user is returned as it is, whether or not such a file exists. Otherwise the
// counter is tried from 1 without leading zeros: on 5 March the default prefix gives
// "2HQ05031.txt", then "2HQ05032.txt".
QString TKvBancoDaycoval::CalcularNomeArquivoRemessa() {
  TKvBoleto& b = Boleto();
  if (!b.NomeArqRemessa.isEmpty()) return CaminhoSistema(b.DirArqRemessa + u'/' + b.NomeArqRemessa);
  const QString prefixo = b.PrefixArqRemessa.isEmpty() ? QStringLiteral("2HQ") : b.PrefixArqRemessa;
  const QString dia = FormataData(b.Agora(), QStringLiteral("ddmm"));
  for (int n = 1; n <= 9999; ++n) {
    const QString nome =
        CaminhoSistema(b.DirArqRemessa + u'/' + prefixo + dia + QString::number(n) + QStringLiteral(".txt"));
    // Nothing is created here, so the name stays free until the caller writes the file: a second
    // call before that returns the same name. A number whose file was deleted is used again.
    if (!QFileInfo::exists(nome)) return nome;
  }
  // Reached only when all 9999 names of the day are taken; giving up here keeps an earlier
  // remittance from being overwritten.
  throw EKvBoletoRecusa(QStringLiteral("Os arquivos de remessa do dia (%1%2*.txt) já existem na pasta %3")
                            .arg(prefixo, dia, b.DirArqRemessa));
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoDaycoval::CodOcorrenciaToTipo(int Codigo) {
  // Codes outside the table, such as 7, become toRetornoTipo206 instead of stopping the reading.
  return cnab::TipoOuOutro(kOcorrenciasDaycoval, Codigo, toRetornoTipo206);
}

// Going from kind to code loses detail: 5 and 22 read as one kind, and so do 28, 40 and 96 to 99.
// A kind that is not in the table gives "02".
QString TKvBancoDaycoval::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasDaycoval, Tipo, QStringLiteral("02"));
}

// Goes through the kind's code, so a kind the table lacks is described as "02 Entrada Confirmada".
// Where the code from the file is at hand, TextoDoCodigoLido tells apart the codes that share a
// kind.
QString TKvBancoDaycoval::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return TextoDoCodigoLido(TipoOcorrenciaToCod(Tipo).toInt());
}

// Looks up the code itself: 22 gives "22 Seu Número Alterado" although it shares its kind with 5.
// A code without a text gives an empty string.
QString TKvBancoDaycoval::TextoDoCodigoLido(int Codigo) {
  const char16_t* t = cnab::TextoDoCodigo(kDescricoesDaycoval, Codigo);
  return t ? QString::fromUtf16(t) : QString();
}

// Reads with a table of its own, not the one the detail writes from, and the two differ at 10 and
// 11. A change to one does not carry over to the other. Codes not listed, 01 among them, are
// registrations.
TKvTipoOcorrencia TKvBancoDaycoval::CodOcorrenciaToTipoRemessa(int Codigo) {
  return cnab::TipoOuOutro(kRemessasDaycoval, Codigo, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TKvBancoDaycoval::GerarRegistroHeader400(int, QStringList& Remessa) {
  // The remittance number passed in is not used. The record number is fixed at 000001, so the
  // header has to be the first record in the list.
  const TKvCedente& c = Cedente();
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 11, QStringLiteral("01REMESSA01"))
      .A(12, 26, QStringLiteral("COBRANCA"))
      .A(27, 46, c.CodigoCedente)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("707"))
      .A(80, 94, QStringLiteral("BANCO DAYCOVAL"))
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 394)
      .L(395, 400, QStringLiteral("000001"));
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Builds one title's detail and then its invoice records. The field calls run from position 1 to
// 400 without gap or overlap, so a change in one field's width has to be made up by its neighbour.
void TKvBancoDaycoval::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // The kind is settled before any field is written: "dm" is found as "01", a two-letter text the
  // table lacks goes out as typed, and any other length, such as "DMI", is refused because the
  // field has two positions.
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesDaycoval, especie.toUpper());
  if (!codigoEspecie && especie.size() != 2)
    r.Recusa(148, 149, QStringLiteral("a espécie do documento \"%1\"").arg(especie),
             QStringLiteral("não tem código no banco nem cabe em duas posições"));
  // The postal code is completed on the right further down, so "88010" is written as "88010000".
  // More than eight digits would not fit the field and are refused here.
  const QString cep = SoDigitos(s.CEP);
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de oito dígitos"));
  // The bank reads eight digits of the own number (its third to tenth): a number
  // that needs more is refused, never cut.
  const QString nosso = Titulo.NossoNumero();
  const QString pessoa = cnab::Pessoa400(s.Pessoa, "03");
  // Lot layout version 4 repeats the own number in 76 to 83 after five zeros and puts "4" in
  // position 108; other versions leave 71 to 83 blank and put "6". Both branches must end at
  // position 83.
  const bool versao4 = LayoutVersaoLote == 4;
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, pessoa)
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .A(18, 37, c.CodigoCedente)
      .A(38, 62, Titulo.SeuNumero)
      .N(63, 70, nosso, QStringLiteral("o nosso número"));
  if (versao4) r.L(71, 75, QStringLiteral("00000")).N(76, 83, nosso, QStringLiteral("o nosso número"));
  else r.Brancos(71, 83);
  r.Brancos(84, 107)
      .L(108, 108, versao4 ? QStringLiteral("4") : QStringLiteral("6"))
      .L(109, 110, cnab::CodigoMovimento(kInstrucoesDaycoval, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.SeuNumero)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("707"))
      .L(143, 147, QStringLiteral("00000"))
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : especie)
      .L(150, 150, QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .L(157, 160, QStringLiteral("0000"))
      .Zeros(161, 173)
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Zeros(193, 218)
      .L(219, 220, pessoa)
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 264, s.NomeSacado)
      .Brancos(265, 274)
      .A(275, 314, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento)
      .A(315, 326, s.Bairro)
      .L(327, 334, PreencheDireita(cep, 8, QLatin1Char('0')))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 391)
      .L(392, 393, QStringLiteral("00"))
      .L(394, 394, QStringLiteral("0"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // Appended after the record number was taken from the list's size: with only the header there,
  // the size is 1 and this detail is number 2.
  Remessa.append(MaiusculasAZ(r.Texto()));
  // Comes after the detail because the invoice records belong to the title just appended.
  cnab::RegistrosNotas400(Nome, Titulo, Remessa);
}

// ---- CNAB 400 return ----

void TKvBancoDaycoval::LerRetorno400(const QStringList& Linhas) {
  // The header is read and the beneficiary handled before the list is cleared, so a file refused
  // at that stage leaves the earlier titles in place.
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  const int ano = AnoAtual();
  const cnab::Cabecalho400 cab =
      cnab::LeCabecalho400(Linhas, arquivo, Numero, 20, arquivo.Nome + QStringLiteral(" não é um arquivo de retorno do ") + Nome);
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  b.NumeroArquivo = int(h.Inteiro(109, 5, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // The configured code is widened to twenty positions, the same width given to LeCabecalho400
  // above.
  cnab::CedenteRetorno400(b, cab, PreencheEsquerda(c.CodigoCedente.trimmed(), 20));
  b.ListadeBoletos.Clear();
  // The first and last lines, header and trailer, are left out. The line number handed to
  // TLinhaRetorno counts from 1, hence i + 1.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    if (!l.Linha().startsWith(u'1')) continue;
    TKvTitulo& t = cnab::TituloRetorno400(*this, b, l, ano);
    t.SeuNumero = l.Texto(38, 25);
    t.NumeroDocumento = l.Texto(117, 10);
    // A blank reason adds nothing. Code and description are appended together, so the two lists
    // stay in step by index.
    const QString motivo = l.Aparado(378, 2);
    if (!motivo.isEmpty()) {
      t.MotivoRejeicaoComando.append(motivo);
      t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoTextoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
    cnab::LeValoresCobranca400(l, t);
    t.SetNossoNumero(l.Texto(63, TamanhoMaximoNossoNum));
    t.SetCarteira(l.Texto(108, 1));
    t.ValorDespesaCobranca = l.Valor(176, 13);
  }
}

}  // namespace kvboleto
