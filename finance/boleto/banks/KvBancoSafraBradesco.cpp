/*
 * Writes CNAB 400 remittances and reads CNAB 400 returns for slips numbered as bank 237, while the
 * files themselves carry 422. The own number is prefixed with the two-digit year of the document,
 * and the check digit, the printed own number and the barcode's free field take that year from the
 * same place. A remittance is built by one object in a fixed order: the header resets the file
 * number and totals, the details use and add to them, and the trailer writes them out. A return
 * goes the other way: the file header is checked first, then the detail lines become titles, with
 * codes turned into kinds and texts through the constant tables.
 */
#include "finance/boleto/banks/KvBancoSafraBradesco.h"

#include <cmath>
#include <iterator>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvRegistroCnab.h"
#include "finance/boleto/banks/KvCnabBancos.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

// Return codes and the kinds they read as; another code is toRetornoTipo206, another
// kind writes "02".
const cnab::CodigoTipo kOcorrenciasSafraBradesco[] = {
    {2, toRetornoEntradaConfirmada},
    {3, toRetornoEntradaRejeitada},
    {6, toRetornoLiquidacaoNormal},
    {7, toRetornoLiquidacaoParcial},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoConformeInstrucoesAgencia},
    {11, toRetornoSerArquivoTitulosPendentes},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidacaoCartorio},
    {16, toRetornoBaixadoEntregaFrancoPagamento},
    {19, toRetornoConfirmacaoRecebimentoInstrucaoProtesto},
    {20, toRetornoConfirmacaoRecebimentoInstrucaoSustacaoProtesto},
    {23, toRetornoEntradaTituloCartorio},
    {40, toRetornoProtestadoBaixado},
    {41, toRetornoLiquidacaoAposBaixaTituloNaoRegistrado},
    {42, toRetornoRetiradoCartorioManutencaoCarteira},
    {43, toRetornoDespesasProtesto},
};

// Looked up by the two-digit code, not by the kind, so a code added to the table above needs its
// row here as well.
const cnab::TextoCodigo kDescricoesSafraBradesco[] = {
    {2, u"02-Entrada Confirmada"},
    {3, u"03-Entrada Rejeitada"},
    {6, u"06-Liquidacao Normal"},
    {7, u"07-Liquidacao Parcial"},
    {9, u"09-Baixado Automaticamente"},
    {10, u"10-Baixado Conforme Instrucoes"},
    {11, u"11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, u"12-Abatimento Concedido"},
    {13, u"13-Abatimento Cancelado"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Liquidacao em Cartorio"},
    {16, u"16-Baixado por Entrega Franco de Pagamento"},
    {19, u"19-Confirmacao de Instrucao de Protesto"},
    {20, u"20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {23, u"23-Titulo Enviado a Cartorio"},
    {40, u"40-Baixa de Titulo Protestado"},
    {41, u"41-Liquidacao de Titulo Baixado"},
    {42, u"42-Titulo Retirado do Cartorio"},
    {43, u"43-Despesa de Cartorio"},
};

// Remittance occurrence codes of the detail; another kind is a registration ("01").
const cnab::CodigoTipo kInstrucoesSafraBradesco[] = {
    {2, toRemessaBaixar},     {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {9, toRemessaProtestar}, {11, toRemessaDispensarJuros},
    {8, toRemessaTipo18},     {7, toRemessaTipo25},            {10, toRemessaTipo26},
    {16, toRemessaTipo37},    {31, toRemessaTipo38},
};

// The remittance codes read back.
const cnab::CodigoTipo kRemessasSafraBradesco[] = {
    {2, toRemessaBaixar},    {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaTipo25},   {8, toRemessaTipo18},
    {9, toRemessaProtestar}, {10, toRemessaTipo26},            {11, toRemessaDispensarJuros},
};

// Document kinds of the detail, compared without regard to case.
const cnab::EspecieCodigo kEspeciesSafraBradesco[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// The rejection reasons 1 to 99, by number (the same for every kind); 115 apart.
const char16_t* const kMotivosSafraBradesco[] = {
    u"001-Moeda Invalida",
    u"002-Moeda Invalida Para Carteira",
    u"003-Carteira Tres Invalida Para Tipo de Moeda",
    u"004-Tipo de IOF Invalido Para Cobranca de Seguros",
    u"005-Tipo de IOF Invalido Para Valor de IOF (Seguros)",
    u"006-Valor de IOF Invalido (Seguros)",
    u"007-CEP Nao Corresponde UF",
    u"008-Valor Juros ao Dia Maior que 5% do Valor do Titulo",
    u"009-Uso Exclusivo Nao Numerico Para Cobranca Express",
    u"010-Seu Numero - Nao Numerico Para Cheque",
    u"011-Nosso Numero Fora da Faixa",
    u"012-CEP de Cidade Inexistente",
    u"013-CEP Fora de Faixa da Cidade",
    u"014-UF Invalida Para CEP da Cidade",
    u"015-CEP Zerado",
    u"016-CEP Nao Consta na Tabela Safra",
    u"017-CEP Nao Consta na Tabela Banco Correspondente",
    u"018-Dados do Cheque Nao Numerico",
    u"019-Protesto Impraticavel",
    u"020-Primeira Instrucao de Cobranca Invalida",
    u"021-Segunda Instrucao de Cobranca Invalida",
    u"022-Segunda Instr. (10) e Terceira Instr. Invalida",
    u"023-Terceira Instrucao de Cobranca Invalida",
    u"024-Digito Verificador C1 Invalido",
    u"025-Digito Verificador C2 Invalido",
    u"026-Codigo de Operacao/Ocorrencia Invalido",
    u"027-Operacao Invalida Para o Cliente",
    u"028-Nosso Numero Nao Numerico ou Zerado",
    u"029-Nosso Numero Com Digito de Controle Errado",
    u"030-Valor do Abatimento Nao Numerico ou Zerado",
    u"031-Seu Numero em Branco",
    u"032-Codigo da Carteira Invalido",
    u"033-Digito Verificador C3 Invalido",
    u"034-Codigo do Titulo Invalido",
    u"035-Data de Movimento Invalida",
    u"036-Data de Emissao Invalida",
    u"037-Data de Vencimento Invalida",
    u"038-Depositaria Invalida",
    u"039-Depositaria Invalida Para o Cliente",
    u"040-Depositaria Nao Cadastrada no Banco",
    u"041-Codigo de Aceite Invalido",
    u"042-Especie de Titulo Invalido",
    u"043-Instrucao de Cobranca Invalida",
    u"044-Valor do Titulo Nao Numerico ou Zerado",
    u"045-Data de Operacao Invalida",
    u"046-Valor de Juros Nao Numerico ou Zerado",
    u"047-Data Limite Para Desconto Invalida",
    u"048-Valor do Desconto Invalido",
    u"049-Valor IOF Nao Numerico ou Zerado (Seguros)",
    u"050-Abatimento Com Valor Para Operacao \"01\" (Entrada de Título)",
    u"051-Codigo de Inscricao do Sacado Invalido",
    u"052-Codigo de Inscricao / Numero de Inscricao do Sacado Invalido",
    u"053-Numero de Inscricao do Sacado Nao Numerico ou Digito Errado",
    u"054-Nome do Sacado em Branco",
    u"055-Endereco do Sacado em Branco",
    u"056-Cliente Nao Recadastrado",
    u"057-Cliente Bloqueado (Quando Operacao de Desconto e Cliente Sem Numero de Bordero Disponivel)",
    u"058-Processo de Cartorio Invalido",
    u"059-Estado do Sacado Invalido",
    u"060-CEP / Endereco Divergem do Correio",
    u"061-Instrucao Agendada Para Agencia",
    u"062-Operacao Invalida Para a Carteira",
    u"063-Carteira Invalida Para Cobranca Direta",
    u"064-Titulo Inexistente (TFC)",
    u"065-Operacao / Titulo Ja Existente",
    u"066-Titulo Ja Existe (TFC)",
    u"067-Data de Vencimento Invalida Para Protesto",
    u"068-CEP do Sacado Nao Consta na Tabela",
    u"069-Praca Nao Atendida Pelo Servico Cartorio",
    u"070-Agencia Invalida",
    u"071-Cliente Nao Cadastrado",
    u"072-Titulo Ja Existe (COB)",
    u"073-Taxa Operacao Nao Numerica ou Zerada (VENDOR)",
    u"074-Titulo Fora de Sequencia",
    u"075-Taxa de Operacao Zerada (VENDOR)",
    u"076-Equalizacao Nao Numerica ou Invalida (VENDOR)",
    u"077-Taxa Negociada Nao Numerica ou Zerada (VENDOR)",
    u"078-Titulo Inexistente (COB)",
    u"079-Operacao Nao Concluida",
    u"080-Titulo Ja Baixado",
    u"081-Titulo Nao Descontado",
    u"082-Intervalo Entre Data de Operacao e Data Vcto Menor Que Um Dia",
    u"083-Prorrogacao / Alteracao de Vencimento Invalida",
    u"084-Movimento Igual ao Cadastro de Existencia do Cob",
    u"085-Codigo Operacao Com PCB Invalido (Operacao Invalida Para Carteira)",
    u"086-Abatimento Maior Que Valor do Titulo",
    u"087-Alteracao de Cartorio Invalida",
    u"088-Titulo Recusado Como Garantia (Sacado / Novo / Exclusivo Alcada Comite)",
    u"089-Alteracao de Data de Protesto Invalida",
    u"090-Modalidade de Vendor Invalido",
    u"091-PCB Cto Invalida",
    u"092-Data de Operacao Cto Invalida",
    u"093-Baixa de Titulo de Outra Agencia",
    u"094-Entrada Titulo Cobranca Direta Invalida",
    u"095-Baixa Titulo Cobranca Direta Invalida",
    u"096-Valor do Titulo Invalido",
    u"097-Moeda Invalida Para Banco Correspondente",
    u"098-PCB do TFC Divergem da PCB do COB",
    u"099-Inclusao de Terceira Moeda Invalida",
};
// CodMotivoRejeicaoToDescricao indexes this table by position, with 99 as its fixed upper bound. A
// row dropped or added by mistake would shift the later reasons or leave the bound wrong, and the
// build stops here instead. The check covers the count only: the order must still follow the
// numbers.
static_assert(std::size(kMotivosSafraBradesco) == 99);

// The document's two-digit year.
QString anoDocumento(const TKvTitulo& Titulo) { return FormataData(Titulo.DataDocumento, QStringLiteral("yy")); }

}  // namespace

// The slip's bank is 237-2, but NumeroCorrespondente holds 422, the number LerRetorno400 passes to
// the header check. The sizes are also used as reading widths: TamanhoAgencia and TamanhoConta cut
// the agency and account out of the return header, so changing one moves what is read there. The
// limit of nine digits matches positions 63-71 of the detail.
TKvBancoSafraBradesco::TKvBancoSafraBradesco(TKvBanco* AOwner) : TKvBancoClass(AOwner) {
  Numero = 237;
  Digito = 2;
  Nome = QStringLiteral("Banco Safra");
  TamanhoMaximoNossoNum = 9;
  TamanhoAgencia = 4;
  TamanhoConta = 7;
  TamanhoCarteira = 2;
  NumeroCorrespondente = 422;
}

// Only the CNAB 400 layout can be written; for any other layout the answer is false.
bool TKvBancoSafraBradesco::EscreveRemessa(TKvLayoutRemessa Layout) const { return Layout == c400; }

// The digit covers portfolio, year and own number joined in that order, with non-digits dropped.
// Portfolio "09", a document of 2024 and number "123456789" give "0924123456789" as the input.
// Because the year comes from DataDocumento, moving the document date into another year can change
// the digit of a slip already issued.
QString TKvBancoSafraBradesco::CalcularDigitoVerificador(const TKvTitulo& Titulo) {
  return cnab::DigitoBradesco(KvCalcDigito, SoDigitos(Titulo.Carteira() + anoDocumento(Titulo) + Titulo.NossoNumero()));
}

// With portfolio "09", a document of 2024 and number "123456789" the text is "09/24 123456789-"
// followed by the check digit. The year is shown because the digit depends on it.
QString TKvBancoSafraBradesco::MontarCampoNossoNumero(const TKvTitulo& Titulo) {
  return Titulo.Carteira() + u'/' + anoDocumento(Titulo) + u' ' + Titulo.NossoNumero() + u'-' +
         CalcularDigitoVerificador(Titulo);
}

// The year is passed along because here it is part of the own number. It must be the same year the
// check digit uses, or the barcode and the printed number would disagree.
QString TKvBancoSafraBradesco::MontarCampoLivre(const TKvTitulo& Titulo) {
  return cnab::CampoLivreBradesco(Nome, Titulo, Cedente(), anoDocumento(Titulo));
}

// ---- Codes ----

TKvTipoOcorrencia TKvBancoSafraBradesco::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoOuOutro(kOcorrenciasSafraBradesco, Codigo, toRetornoTipo206);
}

// The reverse search of the table CodOcorrenciaToTipo uses, so code 6 becomes
// toRetornoLiquidacaoNormal and goes back to "06".
QString TKvBancoSafraBradesco::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  return cnab::CodigoOuOutro(kOcorrenciasSafraBradesco, Tipo, QStringLiteral("02"));
}

// Goes from kind to code and from code to text: toRetornoLiquidacaoNormal gives "06", which finds
// "06-Liquidacao Normal".
QString TKvBancoSafraBradesco::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  return cnab::DescricaoDoCodigo(kDescricoesSafraBradesco, TipoOcorrenciaToCod(Tipo));
}

// The kind is ignored because the reasons are shared by the kinds. Numbers start at 1 and the
// array at 0, hence the subtraction: 11 reads element 10, "011-Nosso Numero Fora da Faixa". A
// number outside the table, zero included, still yields a text: 100 gives "100 - Outros Motivos".
QString TKvBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TKvTipoOcorrencia, int Codigo) {
  if (Codigo >= 1 && Codigo <= 99) return QString::fromUtf16(kMotivosSafraBradesco[Codigo - 1]);
  if (Codigo == 115)
    return QStringLiteral("115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)");
  return InteiroComZeros(Codigo, 3) + QStringLiteral(" - Outros Motivos");
}

// Registration has no row in the table: code 1 reaches toRemessaRegistrar through the fallback, as
// does any code not listed.
TKvTipoOcorrencia TKvBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int Codigo) {
  return cnab::TipoOuOutro(kRemessasSafraBradesco, Codigo, toRemessaRegistrar);
}

// ---- CNAB 400 remittance ----

void TKvBancoSafraBradesco::GerarRegistroHeader400(int NumeroRemessa, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  // Positions 392-394 hold three digits while the account's file counter only
  // grows: the bank reads the sequence by its last three (file 1000 goes as 000).
  numeroRemessa_ = NumeroRemessa % 1000;
  // The totals start again with each header, so one object can write several files in a row.
  // Calling the header in the middle of a file would lose the titles already counted.
  qtdTitulos_ = 0;
  centavosTotal_ = 0;
  TRegistroCnab r = Registro(400, QStringLiteral("header"));
  r.L(1, 19, QStringLiteral("01REMESSA01COBRANCA"))
      .Brancos(20, 26)
      .N(27, 40, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .Brancos(41, 46)
      .A(47, 76, c.Nome)
      .L(77, 79, QStringLiteral("422"))
      .A(80, 90, QStringLiteral("BANCO SAFRA"))
      .Brancos(91, 94)
      .Data(95, 100, Boleto().Agora(), QStringLiteral("ddmmyy"))
      .Brancos(101, 391)
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .L(395, 400, QStringLiteral("000001"));
  // The record number above is fixed at 000001, while details and trailer number themselves from
  // the size of Remessa. The list must therefore be empty when the header is added, or the
  // sequence would not match.
  Remessa.append(MaiusculasAZ(r.Texto()));
}

// Builds one detail line from the title. Refusals come first, the line is appended next and the
// totals are raised last, so a refused title leaves neither a line nor a count behind. The header
// must have run before, since numeroRemessa_ is repeated in each detail.
void TKvBancoSafraBradesco::GerarRegistroTransacao400(TKvTitulo& Titulo, QStringList& Remessa) {
  const TKvCedente& c = Cedente();
  const TKvSacado& s = Titulo.Sacado;
  TRegistroCnab r = Registro(400, QStringLiteral("detalhe"), &Titulo);
  // Values the layout has no code or room for refuse the title before anything is counted.
  if (Titulo.CaracTitulo != tcSimples && Titulo.CaracTitulo != tcVinculada)
    r.Recusa(108, 108, QStringLiteral("o tipo de carteira"), QStringLiteral("não tem código no banco: use simples ou vinculada"));
  // A kind in the table goes as its bank code, so "dm" becomes "01". A kind outside it is accepted
  // when it is exactly two characters long and goes as typed; "OUT" has neither a code nor the
  // room and is refused.
  const QString especie = Titulo.EspecieDoc.trimmed();
  const char* codigoEspecie = cnab::CodigoDaEspecie(kEspeciesSafraBradesco, especie.toUpper());
  if (!codigoEspecie && especie.size() != 2)
    r.Recusa(148, 149, QStringLiteral("a espécie do documento \"%1\"").arg(especie),
             QStringLiteral("não tem código no banco nem cabe em duas posições"));
  // Punctuation is dropped before measuring, so "01310-100" counts as eight digits. A shorter code
  // is filled with zeros on the right when written: "01310" goes as "01310000", which keeps the
  // leading digits in place.
  const QString cep = SoDigitos(s.CEP);
  if (cep.size() > 8) r.Recusa(327, 334, QStringLiteral("o CEP do pagador"), QStringLiteral("tem mais de oito dígitos"));
  // Protest days go only with the protest instruction "10".
  int diasProtesto = 0;
  // A due date of the 10th with protest on the 15th gives 5, written as "05". With another second
  // instruction, or a protest date not after the due date, the field stays "00"; the date
  // comparison also keeps the count from being zero or negative by subtraction.
  if (Titulo.Instrucao2.trimmed().compare(QStringLiteral("10"), Qt::CaseInsensitive) == 0 &&
      Titulo.DataProtesto() > Titulo.Vencimento())
    diasProtesto = DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto());
  // The fields run without a gap from 1 to 400, so widening one means moving its neighbours. The
  // agency and its digit share five positions: "1234" without a digit goes as "12340". The fine is
  // taken as a percentage of 100,00 in cents, which gives the rate with two decimals: 2,5% becomes
  // "0250". The record number counts the lines already in Remessa, so the first detail after the
  // header is 000002.
  r.L(1, 1, QStringLiteral("1"))
      .L(2, 3, c.TipoInscricao == pFisica ? QStringLiteral("01") : QStringLiteral("02"))
      .N(4, 17, SoDigitos(c.CNPJCPF()), QStringLiteral("o CNPJ/CPF do cedente"))
      .N(18, 31, c.CodigoCedente.trimmed(), QStringLiteral("o código do cedente"))
      .Brancos(32, 62)
      .N(63, 71, Titulo.NossoNumero(), QStringLiteral("o nosso número"))
      .Brancos(72, 101)
      .L(102, 102, QStringLiteral("0"))
      .L(103, 104, QStringLiteral("00"))
      .Brancos(105, 105)
      .N(106, 107, diasProtesto, QStringLiteral("os dias de protesto"))
      .L(108, 108, Titulo.CaracTitulo == tcSimples ? QStringLiteral("1") : QStringLiteral("2"))
      .L(109, 110, cnab::CodigoMovimento(kInstrucoesSafraBradesco, Titulo.OcorrenciaOriginal.Tipo))
      .A(111, 120, Titulo.SeuNumero)
      .Data(121, 126, Titulo.Vencimento(), QStringLiteral("ddmmyy"))
      .Valor(127, 139, Titulo.ValorDocumento(), QStringLiteral("o valor do documento"))
      .L(140, 142, QStringLiteral("237"))
      .L(143, 147, PreencheDireita(c.Agencia() + c.AgenciaDigito, 5, QLatin1Char('0')))
      .A(148, 149, codigoEspecie ? QString::fromLatin1(codigoEspecie) : especie)
      .L(150, 150, Titulo.Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"))
      .Data(151, 156, Titulo.DataDocumento, QStringLiteral("ddmmyy"))
      .N(157, 158, Titulo.Instrucao1.trimmed(), QStringLiteral("a instrução 1"))
      .N(159, 160, Titulo.Instrucao2.trimmed(), QStringLiteral("a instrução 2"))
      .Valor(161, 173, Titulo.ValorMoraJuros, QStringLiteral("os juros"))
      .Data(174, 179, Titulo.DataDesconto, QStringLiteral("ddmmyy"))
      .Valor(180, 192, Titulo.ValorDesconto, QStringLiteral("o desconto"))
      .Zeros(193, 205)
      .Data(206, 211, Titulo.DataMulta, QStringLiteral("ddmmyy"))
      .N(212, 215, CentavosDoPercentual(Currency(100), Titulo.PercentualMulta), QStringLiteral("o percentual da multa"))
      // Three positions only: a rebate of 10,00 or more does not fit and is refused.
      .Valor(216, 218, Titulo.ValorAbatimento, QStringLiteral("o abatimento"))
      .L(219, 220, cnab::Pessoa400(s.Pessoa, "03"))
      .N(221, 234, SoDigitos(s.CNPJCPF), QStringLiteral("o CNPJ/CPF do pagador"))
      .A(235, 274, s.NomeSacado)
      .A(275, 314, s.Logradouro + u' ' + s.Numero)
      .A(315, 324, s.Bairro)
      .Brancos(325, 326)
      .L(327, 334, PreencheDireita(cep, 8, QLatin1Char('0')))
      .A(335, 349, s.Cidade)
      .A(350, 351, s.UF)
      .A(352, 381, s.SacadoAvalista.NomeAvalista)
      .Brancos(382, 388)
      .L(389, 391, QStringLiteral("422"))
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // Upper-casing is applied to the finished line, so it reaches the free texts such as names and
  // addresses together.
  Remessa.append(MaiusculasAZ(r.Texto()));
  ++qtdTitulos_;
  // The sum is kept in whole cents, so adding many titles brings no rounding into the trailer's
  // total.
  centavosTotal_ += Centavos(Titulo.ValorDocumento());
}

// Must come last, after the details, because it writes the count and total they left. With three
// titles it holds the quantity 3 and is itself record 5: header, three details, trailer. It does
// not reset the totals; the next header does.
void TKvBancoSafraBradesco::GerarRegistroTrailler400(QStringList& Remessa) {
  TRegistroCnab r = Registro(400, QStringLiteral("trailer"));
  r.L(1, 1, QStringLiteral("9"))
      .Brancos(2, 368)
      .N(369, 376, qtdTitulos_, QStringLiteral("a quantidade de títulos"))
      .Centavos(377, 391, centavosTotal_, QStringLiteral("o valor total"))
      .N(392, 394, numeroRemessa_, QStringLiteral("o número da remessa"))
      .N(395, 400, Remessa.size() + 1, QStringLiteral("o número do registro"));
  // This line has only digits and blanks, so it needs no upper-casing, unlike the header and the
  // details.
  Remessa.append(r.Texto());
}

// ---- CNAB 400 return ----

void TKvBancoSafraBradesco::LerRetorno400(const QStringList& Linhas) {
  TKvBoleto& b = Boleto();
  TKvCedente& c = b.Cedente;
  const ArquivoRetorno arquivo = NomeArquivoRetorno();
  // Dates in the file have six characters and so only a two-digit year; the current year goes with
  // them to the date readers.
  const int ano = AnoAtual();
  // The header check comes before anything is read or stored, and carries the message for a file
  // that is not this bank's return.
  const cnab::Cabecalho400 cab = cnab::LeCabecalho400(Linhas, arquivo, NumeroCorrespondente, 14,
                                                      arquivo.Nome + QStringLiteral(" não é um arquivo de retorno do ") + Nome);
  const TLinhaRetorno h(Linhas.at(0), arquivo, 1);
  // Agency and account are cut by the sizes set in the constructor: 27-30 and 32-38. The account
  // digit is at position 40, so widening the account would run into it.
  const QString agencia = h.Aparado(27, TamanhoAgencia);
  const QString conta = h.Aparado(32, TamanhoConta);
  b.NumeroArquivo = int(h.Inteiro(392, 3, 0));
  b.DataArquivo = h.Data(95, 6, ano);
  // The checks stand before the list is cleared, so one that throws leaves the earlier titles in
  // place. NumeroArquivo and DataArquivo have already been replaced by then.
  ValidarDadosRetorno(agencia, conta, false, QString());
  cnab::CedenteRetorno400(b, cab, PreencheEsquerda(c.CodigoCedente.trimmed(), 14));
  // Only when the caller asks for it does the file overwrite the beneficiary's agency and account;
  // otherwise the configured ones stay.
  if (b.LeCedenteRetorno) {
    c.SetAgencia(agencia);
    c.SetConta(conta);
    c.ContaDigito = h.Aparado(40, 1);
  }
  // Titles from an earlier reading are dropped, so the list ends up holding this file's titles
  // alone.
  b.ListadeBoletos.Clear();
  // The first and last lines are the header and trailer and are skipped by position. A file with
  // just those two yields an empty list.
  for (int i = 1; i < Linhas.size() - 1; ++i) {
    // Line numbers are given from 1, as a text editor shows them, hence i + 1.
    const TLinhaRetorno l(Linhas.at(i), arquivo, i + 1);
    // Detail lines begin with "1"; a line of another type between header and trailer is passed
    // over without an error.
    if (!l.Linha().startsWith(u'1')) continue;
    // This comes first because the rest of the loop fills the title it returns, and the rejection
    // text below is asked for with that title's occurrence kind.
    TKvTitulo& t = cnab::TituloRetorno400(*this, b, l, ano);
    t.SeuNumero = l.Texto(38, 25);
    t.NumeroDocumento = l.Texto(117, 10);
    // Zero stands for no reason, and nothing is added then. Otherwise the code as written and its
    // text are appended together, so the two lists stay in step: "011" goes with "011-Nosso Numero
    // Fora da Faixa".
    const qint64 motivo = l.Inteiro(105, 3, 0);
    if (motivo > 0) {
      t.MotivoRejeicaoComando.append(l.Texto(105, 3));
      t.DescricaoMotivoRejeicaoComando.append(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(motivo)));
    }
    cnab::LeValores400(l, t);
    // The same nine positions, 63-71, in which the remittance sends the own number, without year
    // or check digit.
    t.SetNossoNumero(l.Texto(63, 9));
    t.SetCarteira(l.Texto(108, 1));
    t.ValorDespesaCobranca = l.Valor(176, 13);
    // A title without a credit has zeros here, which are not a date. The test leaves DataCredito
    // untouched in that case instead of trying to read one.
    if (l.Inteiro(296, 6, 0) != 0) t.DataCredito = l.Data(296, 6, ano);
  }
}

}  // namespace kvboleto
