// Banrisul's code tables: return occurrence codes and their kinds by layout (the CNAB
// 240 code "AB" read as 999), the texts of the codes of each layout, the reasons by
// kind (rejections, write-offs, fees, settlement channels, titles in the portfolio)
// and the remittance instruction codes.
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/banks/KvBanrisul.h"
#include "finance/boleto/banks/KvCnabBancos.h"

namespace kvboleto {

namespace {

// Read direction, code to kind, for the CNAB 240 codes whose meaning differs from the CNAB 400 or
// is absent there. Code 4 is a portfolio transfer here but a write-off of a title settled by
// edital in kTipos400Banrisul, so an entry must not be moved to the shared table without checking
// both layouts.
const cnab::CodigoTipo kTipos240Banrisul[] = {
    {4, toRetornoTransferenciaCarteira},
    {5, toRetornoReembolsoDevolucaoDescontoVendor},
    {7, toRetornoLiquidadoParcialmente},
    {9, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {15, toRetornoProtestoImediatoFalencia},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoReservado},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
};

// The CNAB 400 counterpart. Codes 15, 25, 26 and 30 also stand in the 240 table with other kinds:
// 25 is a write-off by return here and a write-off by protest there. Codes 9 and 11 have a text in
// kDescricoes400Banrisul but no kind in this table.
const cnab::CodigoTipo kTipos400Banrisul[] = {
    {4, toRetornoBaixaLiquidadoEdital},
    {7, toRetornoLiquidadoParcialmente},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoDadosAlterados},
    {18, toRetornoAlteracaoInstrucao},
    {21, toRetornoAguardandoAutorizacaoProtestoEdital},
    {22, toRetornoProtestoSustado},
    {25, toRetornoBaixadoPorDevolucao},
    {26, toRetornoDevolvidoPeloCartorio},
    {30, toRetornoCobrancaCreditar},
    {31, toRetornoTransitoPagoCartorio},
    {32, toRetornoReembolsoTransferenciaDescontoVendor},
    {33, toRetornoReembolsoDevolucaoDescontoVendor},
    {34, toRetornoReembolsoNaoEfetuado},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoDespesasProtesto},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {43, toRetornoRelacaoDeTitulos},
    {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {45, toRetornoSustacaoEnvioCartorio},
    {46, toRetornoDebitoTarifas},
    {47, toRetornoPagadorDDA},
    {68, toRetornoAcertoDadosRateioCredito},
    {69, toRetornoCancelamentoDadosRateio},
};

// Codes that mean the same in both layouts. 999 lies outside the two-digit range, so the letters
// "AB" can travel as an int without colliding with a real numeric code.
const cnab::CodigoTipo kTiposComunsBanrisul[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoInstrucaoCancelada},
    {23, toRetornoEntradaEmCartorio},
    {999, toRetornoEmTransito},
};

// Write direction, kind to code, for the CNAB 240. It is kept apart from kTipos240Banrisul, so a
// new kind needs an entry in both tables to work both ways.
const cnab::CodigoTipo kCodigos240Banrisul[] = {
    {30, toRetornoAlteracaoDadosRejeitados},
    {9, toRetornoBaixado},
    {25, toRetornoBaixaPorProtesto},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {15, toRetornoProtestoImediatoFalencia},
    {5, toRetornoReembolsoDevolucaoDescontoVendor},
    {24, toRetornoReservado},
    {11, toRetornoTituloEmSer},
    {4, toRetornoTransferenciaCarteira},
};

// Kind to code for the CNAB 400. The same kind can carry another number in each layout:
// toRetornoDebitoTarifas is 46 here and 28 in the 240 table, and toRetornoBaixaPorProtesto is 40
// here and 25 there.
const cnab::CodigoTipo kCodigos400Banrisul[] = {
    {68, toRetornoAcertoDadosRateioCredito},
    {21, toRetornoAguardandoAutorizacaoProtestoEdital},
    {18, toRetornoAlteracaoInstrucao},
    {10, toRetornoBaixadoInstAgencia},
    {25, toRetornoBaixadoPorDevolucao},
    {4, toRetornoBaixaLiquidadoEdital},
    {40, toRetornoBaixaPorProtesto},
    {69, toRetornoCancelamentoDadosRateio},
    {30, toRetornoCobrancaCreditar},
    {16, toRetornoDadosAlterados},
    {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {46, toRetornoDebitoTarifas},
    {41, toRetornoDespesasProtesto},
    {26, toRetornoDevolvidoPeloCartorio},
    {15, toRetornoLiquidadoEmCartorio},
    {7, toRetornoLiquidadoParcialmente},
    {8, toRetornoLiquidadoSaldoRestante},
    {47, toRetornoPagadorDDA},
    {22, toRetornoProtestoSustado},
    {42, toRetornoRecebimentoInstrucaoAlterarDados},
    {33, toRetornoReembolsoDevolucaoDescontoVendor},
    {34, toRetornoReembolsoNaoEfetuado},
    {32, toRetornoReembolsoTransferenciaDescontoVendor},
    {43, toRetornoRelacaoDeTitulos},
    {45, toRetornoSustacaoEnvioCartorio},
    {31, toRetornoTransitoPagoCartorio},
};

// Kinds with one code in both layouts. toRetornoRegistroConfirmado is not listed, because
// TipoOcorrenciaToCod answers "02", its code, for a kind that has none.
const cnab::CodigoTipo kCodigosComunsBanrisul[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {23, toRetornoEntradaEmCartorio},
    {20, toRetornoInstrucaoCancelada},
    {6, toRetornoLiquidado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {3, toRetornoRegistroRecusado},
    {14, toRetornoVencimentoAlterado},
    {999, toRetornoEmTransito},
};

// Texts are keyed by the numeric code, not by the kind, so a code read can be described without
// being mapped first. Each text already carries its number, so a caller should not put the code in
// front again. Entry 999 shows "AB", the form the code has in the return.
const cnab::TextoCodigo kDescricoes240Banrisul[] = {
    {2, u"02–Entrada Confirmada"},
    {3, u"03–Entrada Rejeitada"},
    {4, u"04–Reembolso e Transf. ou Transf. de Carteira"},
    {5, u"05–Reembolso e Devolucao Desconto e Vendor"},
    {6, u"06–Liquidação"},
    {9, u"09–Baixa"},
    {11, u"11–Títulos em Carteira (em ser)"},
    {12, u"12–Confirmação Recebimento Instrução de Abatimento"},
    {13, u"13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, u"14–Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, u"15–Confirmação de Protesto Imediato por Falencia"},
    {17, u"17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, u"19–Confirmação Recebimento Instrução de Protesto"},
    {20, u"20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, u"23–Remessa a Cartório"},
    {24, u"24–Reservado"},
    {25, u"25–Protestado e Baixado"},
    {26, u"26–Instrução Rejeitada"},
    {27, u"27–Confirmação do Pedido de Alteração de Outros Dados"},
    {28, u"28–Débito de Tarifas/Custo"},
    {30, u"30–Alteração de Dados Rejeitada"},
    {999, u"AB – Cobrança a Creditar (em trânsito)*"},
};

// The same code numbers with the CNAB 400 wording. There is no entry for 999 here, so "AB" has a
// text only under the CNAB 240. The separators are mixed, an en dash in 02 and 03 and a hyphen
// after that, so the number cannot be split off by looking for one character.
const cnab::TextoCodigo kDescricoes400Banrisul[] = {
    {2, u"02–Confirmação de entrada"},
    {3, u"03–Entrada Rejeitada"},
    {4, u"04-Baixa de Título Liquidado por Edital"},
    {6, u"06-Liquidação Normal"},
    {7, u"07-Liquidação Parcial"},
    {8, u"08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {9, u"09-Devolução Automática"},
    {10, u"10-Baixado Conforme Instruções"},
    {11, u"11-Arquivo Levantamento"},
    {12, u"12-Concessão de Abatimento"},
    {13, u"13-Cancelamento de Abatimento"},
    {14, u"14-Vencimento Alterado"},
    {15, u"15-Pagamento em Cartório"},
    {16, u"16-Alteração de Dados"},
    {18, u"18-Alteração de Instruções"},
    {19, u"19-Confirmação de Instrução Protesto"},
    {20, u"20-Confirmação de Instrução para Sustar Protesto"},
    {21, u"21-Aguardando Autorização para Protesto por Edital"},
    {22, u"22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {23, u"23-Confirmação da Entrada em Cartório"},
    {25, u"25-Devolução, Liquidado Anteriormente"},
    {26, u"26-Devolvido pelo Cartório - Erro de Informação"},
    {30, u"30-Cobrança a Creditar"},
    {31, u"31-Título em Trânsito pago em Cartório"},
    {32, u"32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, u"33-Reembolso e Devolução Desconto e Vendor"},
    {34, u"34-Reembolso não Efetuado por Falta de Saldo"},
    {40, u"40-Baixa de Títulos Protestados"},
    {41, u"41-Despesas de Aponte"},
    {42, u"42-Alteração de Título"},
    {43, u"43-Relação de Títulos"},
    {44, u"44-Manutenção Mensal"},
    {45, u"45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, u"46-Fornecimento de Formulário Pré-Impresso"},
    {47, u"47-Confirmação de Entrada-Pagador DDA"},
    {68, u"68-Acerto dos Dados do Rateio de Crédito"},
    {69, u"69-Cancelamento dos Dados do Rateio"},
};

// Reasons shared by refused registrations, rejected instructions and rejected data changes, in
// both layouts. These texts start with their number, unlike those of the other reason tables
// below, so the strings returned for different kinds do not have a uniform shape.
const cnab::TextoCodigo kRejeicoesBanrisul[] = {
    {1, u"01-Código do Banco inválido"},
    {2, u"02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
    {4, u"04-Código do movimento nao permitido para a carteira"},
    {5, u"05-Código do movimento inválido"},
    {8, u"08-Nosso Número inválido"},
    {9, u"09-Nosso Número duplicado"},
    {10, u"10-Carteira inválida"},
    {15, u"15-Características da cobrança incompatíveis - Analisar motivos(*)"},
    {16, u"16-Data de vencimento inválida - Analisar motivos(*)"},
    {17, u"17-Data de vencimento anterior a data de emissão"},
    {18, u"18-Vencimento fora do prazo de operação"},
    {20, u"20-Valor do título inválido (não numérico)"},
    {21, u"21-Espécie de título inválida (arquivo de registro)"},
    {23, u"23-Aceite inválido - verifica conteúdo válido"},
    {24, u"24-Data de emissão inválida - verifica se a data é numérica e se está no formato válido"},
    {25, u"25-Data de emissão posterior à data de processamento"},
    {26, u"26-Código de juros de mora inválido"},
    {27, u"27-Valor/Taxa de juros de mora inválido"},
    {28, u"28-Código de desconto inválido"},
    {29, u"29-Valor do desconto maior ou igual ao valor do título"},
    {30, u"30-Desconto a conceder não confere - Analisar motivos(*)"},
    {32, u"32-Valor de IOF inválido - Analisar motivos(*)"},
    {33, u"33-Valor do abatimento inválido - Analisar motivos(*)"},
    {34, u"34-Valor do abatimento maior ou igual ao valor do título"},
    {37, u"37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
    {38, u"38-Prazo para protesto inválido - se o código for 1 verifica se o campo é numérico"},
    {39, u"39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X"},
    {40, u"40-Título com ordem de protesto emitida (para retorno de alteração)"},
    {41, u"41-Pedido de cancelamento/sustação de protesto inválido"},
    {42, u"42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
    {43, u"43-Prazo para baixa/devolução inválido - se o código é 1 verifica se o campo prazo é numérico"},
    {44, u"44-Código da moeda inválido"},
    {45, u"45-Nome do Pagador inválido ou alteração do Pagador não permitida"},
    {46, u"46-Tipo/número de inscrição do Pagador inválido"},
    {47, u"47-Endereço não informado ou alteração de endereço não permitida"},
    {48, u"48-CEP inválido ou alteração de CEP não permitida"},
    {49, u"49-CEP sem praça de cobrança ou alteração de cidade não permitida"},
    {50, u"50-CEP referente a um Banco correspondente"},
    {52, u"52-UF inválida ou alteração de UF não permitida"},
    {53, u"53-Tipo/número de inscrição do Sacador/Avalista inválido"},
    {54, u"54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório"},
    {57, u"57-Código da multa inválido"},
    {58, u"58-Data da multa inválida"},
    {59, u"59-Valor/Percentual da multa inválido"},
    {60, u"60-Movimento para título não cadastrado - alteração ou devolução"},
    {62, u"62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
    {63, u"63-Entrada de título já cadastrado"},
    {79, u"79-Data de juros de mora inválido - valida data ou prazo na instrução de juros"},
    {80, u"80-Data do documento inválida - valida data ou prazo da instrução de desconto"},
    {81, u"81-CEP inválido do Sacador"},
    {83, u"83-Tipo/número de inscrição do Sacador inválido"},
    {84, u"84-Sacador não informado"},
    {86, u"86-Seu número inválido (para retorno de alteração)"},
};

// Write-off reasons with a numeric code. The letter code "AA" cannot be a key in this int table
// and is answered in CodMotivoRejeicaoTextoToDescricao before the lookup.
const cnab::TextoCodigo kBaixasBanrisul[] = {
    {9, u"Comandado Banco"},
    {10, u"Comandado cliente Arquivo"},
    {11, u"Comandado cliente On-Line"},
    {12, u"Decurso prazo - cliente"},
};

// Fee reasons. The numbers restart at 1 and overlap the other reason tables, so a reason code
// means nothing without the kind of its occurrence.
const cnab::TextoCodigo kTarifasBanrisul[] = {
    {1, u"Tarifa de extrato de posição"},
    {2, u"Tarifa de manutenção de título vencido"},
    {3, u"Tarifa de sustação e envio para cartório"},
    {4, u"Tarifa de protesto"},
    {5, u"Tarifa de outras instruções"},
    {6, u"Tarifa de outras ocorrências(Registro/Liquidação)"},
    {7, u"Tarifa de envio de duplicata ao sacado"},
    {8, u"Custas de protesto"},
    {9, u"Custas de Sustação de Protesto"},
    {10, u"Custas do cartório distribuidor"},
    {11, u"Reservado"},
};

// Settlement channels, used for a normal settlement and for one after write-off or without
// registration.
const cnab::TextoCodigo kLiquidacoesBanrisul[] = {
    {1, u"Por saldo - Reservado"},
    {2, u"Por conta (parcial)"},
    {3, u"No próprio banco"},
    {4, u"Compensação Eletrônica"},
    {5, u"Compensação Convencional"},
    {6, u"Por meio Eletrônico"},
    {7, u"Reservado"},
    {8, u"Em Cartório"},
};

// Reasons for titles still in the portfolio. Code 79 is also in kRejeicoesBanrisul, where it
// concerns the date of the late interest; here it says the location is not served.
const cnab::TextoCodigo kEmSerBanrisul[] = {
    {70, u"Título não selecionado por erro no CNPJ/CPF ou endereço"},
    {76, u"Banco aguarda cópia autenticada do documento"},
    {77, u"Título selecionado falta seu número"},
    {78, u"Título rejeitado pelo cartório por estar irregular"},
    {79, u"Título não selecionado - praça não atendida"},
    {80, u"Cartório aguarda autorização para protestar por edital"},
    {90, u"Protesto sustado por solicitação do cedente"},
    {91, u"Protesto sustado por alteração no vencimento"},
    {92, u"Aponte cobrado de título sustado"},
    {93, u"Protesto sustado por alteração no prazo do protesto"},
    {95, u"Entidade Pública"},
    {97, u"Título em cartório"},
};

// Instruction codes of a remittance being read back. One table serves both layouts, and codes left
// out of it, such as 1, are taken as a registration by CodOcorrenciaToTipoRemessa.
const cnab::CodigoTipo kRemessaLidaBanrisul[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtesto},
    {16, toRemessaAlterarNumeroDiasProtesto},
};

// Picks the text table by layout; anything other than c240 uses the CNAB 400 texts. The result may
// be null when the code has no text, and both callers test for that before building a QString.
const char16_t* descricaoBanrisul(TKvLayoutRemessa Layout, int Codigo) {
  return Layout == c240 ? cnab::TextoDoCodigo(kDescricoes240Banrisul, Codigo)
                        : cnab::TextoDoCodigo(kDescricoes400Banrisul, Codigo);
}

}  // namespace

// The layout is read from the owning Boleto() on every call, so LayoutRemessa must already match
// the return file: code 4 gives a different kind under each layout. The parameter is an int, so a
// caller holding "AB" has to pass 999.
TKvTipoOcorrencia TKvBanrisul::CodOcorrenciaToTipo(int Codigo) {
  return cnab::TipoPorLayout(Boleto().LayoutRemessa == c240, kTipos240Banrisul, kTipos400Banrisul, kTiposComunsBanrisul,
                             Codigo);
}

// A negative result means the kind has no code in this layout, and the answer is then "02", the
// same as for a confirmed registration; callers cannot tell the two apart. Examples: 6 gives "06",
// 28 gives "28" and 999 gives "999", not "AB".
QString TKvBanrisul::TipoOcorrenciaToCod(TKvTipoOcorrencia Tipo) {
  const int c = cnab::CodigoPorLayout(Boleto().LayoutRemessa == c240, kCodigos240Banrisul, kCodigos400Banrisul,
                                      kCodigosComunsBanrisul, Tipo);
  // Two digits, or the three of the bank's code 999.
  return c < 0 ? QStringLiteral("02") : c > 99 ? QString::number(c) : InteiroComZeros(c, 2);
}

// Goes from kind to code to text, so it inherits the "02" fallback: a kind without a code gets the
// confirmed entry text. "Outras ocorrências" appears when a code exists but has no text in the
// layout, as with toRetornoEmTransito, code 999, under the CNAB 400.
QString TKvBanrisul::TipoOcorrenciaToDescricao(TKvTipoOcorrencia Tipo) {
  qint64 codigo = 0;
  LeInteiro(TipoOcorrenciaToCod(Tipo), codigo);
  const char16_t* t = descricaoBanrisul(Boleto().LayoutRemessa, int(codigo));
  return t ? QString::fromUtf16(t) : QStringLiteral("Outras ocorrências");
}

// Works from the code as it stood in the file, so it avoids the "02" fallback and can describe
// codes that have no kind, such as 09 and 11 under the CNAB 400.
QString TKvBanrisul::DescricaoCodigoLido(const QString& Codigo) {
  qint64 n = 0;
  // -1 marks a code that is not made of digits, keeping it distinct from a real zero and out of
  // the range tested next.
  if (Codigo == u"AB") n = 999;
  else if (!LeDigitos(Codigo, n)) n = -1;
  // The range is tested on the 64-bit value before it is narrowed to int. Without that, a long
  // digit string such as 4294967298 could shrink to 2 and receive the text of code 02.
  if (const char16_t* t = n >= 0 && n <= 999 ? descricaoBanrisul(Boleto().LayoutRemessa, int(n)) : nullptr)
    return QString::fromUtf16(t);
  // The code is kept as read, so an unknown one can still be identified: "99" gives "99 -
  // Ocorrência sem descrição".
  return Codigo + QStringLiteral(" - Ocorrência sem descrição");
}

// The kind selects the table, then the number selects the text. Reason 9 is "09-Nosso Número
// duplicado" on a refused registration, "Comandado Banco" on a write-off and "Custas de Sustação
// de Protesto" on a fee debit.
QString TKvBanrisul::CodMotivoRejeicaoTextoToDescricao(TKvTipoOcorrencia Tipo, const QString& Codigo) {
  qint64 lido = 0;
  const int n = LeDigitos(Codigo, lido) ? int(lido) : 0;
  // Prepared before the switch because several paths end here: a kind without a reason table, a
  // number missing from its table, and a code that is not a number.
  const QString outros = MotivoSemDescricao(n);
  const char16_t* t = nullptr;
  switch (Tipo) {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroRecusado:
      t = cnab::TextoDoCodigo(kRejeicoesBanrisul, n);
      break;
    case toRetornoBaixado:
      // Letter codes are compared with the original string, since n no longer distinguishes them.
      // "AA" has another meaning under toRetornoDebitoTarifas, so the test belongs inside each
      // case.
      if (Codigo == u"AA") return QStringLiteral("Baixa por pagamento");
      t = cnab::TextoDoCodigo(kBaixasBanrisul, n);
      break;
    case toRetornoDebitoTarifas:
      if (Codigo == u"AA") return QStringLiteral("Tarifa de formulário Pré-Impresso");
      t = cnab::TextoDoCodigo(kTarifasBanrisul, n);
      break;
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
      t = cnab::TextoDoCodigo(kLiquidacoesBanrisul, n);
      break;
    case toRetornoRegistroConfirmado:
      // The only reason with a text for a confirmed entry; t stays null for others, which end in
      // the generic text.
      if (Codigo == u"A4") return QStringLiteral("Sacado DDA");
      break;
    case toRetornoTituloEmSer:
      t = cnab::TextoDoCodigo(kEmSerBanrisul, n);
      break;
    // Kinds close to the ones above are not covered by them: toRetornoLiquidadoParcialmente and
    // toRetornoBaixadoInstAgencia land here and get the generic text whatever the reason.
    default:
      break;
  }
  // A code that is not a number reads as 0 and has no text: "00 - Outros Motivos".
  return t && n != 0 ? QString::fromUtf16(t) : outros;
}

// An unlisted code is not reported as an error: it becomes toRemessaRegistrar, so 1 and an unknown
// 3 give the same kind, while 9 gives toRemessaProtestar. A caller that must refuse unknown codes
// has to check them beforehand.
TKvTipoOcorrencia TKvBanrisul::CodOcorrenciaToTipoRemessa(int Codigo) {
  TKvTipoOcorrencia t = toRemessaRegistrar;
  // The lookup's return value decides, so the result does not depend on what t holds after a miss.
  return cnab::TipoDoCodigo(kRemessaLidaBanrisul, Codigo, t) ? t : toRemessaRegistrar;
}

}  // namespace kvboleto
