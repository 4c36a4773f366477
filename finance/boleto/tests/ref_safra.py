#!/usr/bin/env python3
"""The reference of Banco Safra (422), exchanged directly with the bank: slips (a
modulo-11 own-number digit where remainder 0 gives 1 and remainder 1 gives 0, the
free field "7" + branch + account + digit + own number + "2"), the CNAB 400
remittance field by field, and CNAB 400 returns with every occurrence code of the
bank, one it does not list and its three-digit rejection reasons. Subcommands as
ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cents, principal, saida_boleto

# ---------------------------------------------------------------- codes

# Code -> kind as the slip component names it, and the bank's text of each code.
TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado",
         4: "toRetornoTransferenciaCarteiraEntrada", 5: "toRetornoTransferenciaCarteiraBaixa",
         6: "toRetornoLiquidado", 7: "toRetornoLiquidadoParcialmente", 9: "toRetornoBaixaAutomatica",
         10: "toRetornoBaixadoInstAgencia", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoLiquidadoEmCartorio",
         16: "toRetornoBaixadoFrancoPagamento", 17: "toRetornoEntradaBorderoManual", 18: "toRetornoAlteracaoUsoCedente",
         19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
         21: "toRetornoTransferenciaCedente", 23: "toRetornoEncaminhadoACartorio", 40: "toRetornoBaixaPorProtesto",
         41: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 42: "toRetornoRetiradoDeCartorio",
         43: "toRetornoDespesaCartorio", 44: "toRetornoDebitoDiretoAutorizado",
         45: "toRetornoDebitoDiretoNaoAutorizado", 51: "toRetornoRecebimentoInstrucaoAlterarValorTitulo",
         52: "toRetornoAlteracaoDataEmissao", 53: "toRetornoAlteracaoEspecie", 54: "toRetornoAlteracaoSeuNumero",
         60: "toRetornoEqualizacaoVendor", 77: "toRetornoRecebimentoInstrucaoAlterarJuros"}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {2: "02-ENTRADA CONFIRMADA", 3: "03-ENTRADA REJEITADA", 4: "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)",
              5: "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)", 6: "06-LIQUIDAÇÃO NORMAL", 7: "07-LIQUIDAÇÃO PARCIAL",
              9: "09-BAIXADO AUTOMATICAMENTE", 10: "10-BAIXADO CONFORME INSTRUÇÕES",
              11: "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)", 12: "12-ABATIMENTO CONCEDIDO",
              13: "13-ABATIMENTO CANCELADO", 14: "14-VENCIMENTO ALTERADO", 15: "15-LIQUIDAÇÃO EM CARTÓRIO",
              16: "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO", 17: "17-ENTRADA POR BORDERO MANUAL",
              18: "18-ALTERACAO DE USO DO CEDENTE", 19: "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO",
              20: "20-CONFIRMAÇÃO DE SUSTAR PROTESTO", 21: "21-TRANSFERÊNCIA DE CEDENTE",
              23: "23-TÍTULO ENVIADO A CARTÓRIO", 40: "40-BAIXA DE TÍTULO PROTESTADO",
              41: "41-LIQUIDAÇÃO DE TÍTULO BAIXADO", 42: "42-TÍTULO RETIRADO DO CARTÓRIO",
              43: "43-DESPESA DE CARTÓRIO", 44: "44-ACEITE DO TÍTULO DDA PELO SACADO",
              45: "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO", 51: "51-VALOR DO TÍTULO ALTERADO",
              52: "52-ACERTO DE DATA DE EMISSAO", 53: "53-ACERTO DE COD ESPECIE DOCTO",
              54: "54-ALTERACAO DE SEU NUMERO", 60: "60-EQUALIZACAO VENDOR", 77: "77-ALT. INSTR. COBR. - JUROS"}
# The payments: normal, partial, at the notary's and after a write-off.
PAGAMENTOS = {6, 7, 15, 41}
# A few rejection reasons (the whole table is the bank's; these are the fixture's).
MOTIVOS = {50: 'ABATIMENTO COM VALOR PARA OPERAÇÃO "01" (Entrada de Título)', 1: "MOEDA INVÁLIDA",
           115: "ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"}


def motivo_safra(m):
    if m in MOTIVOS:
        return z(m, 3) + ("-" if m < 13 else " - ") + MOTIVOS[m]
    return z(m, 3) + " - Outros Motivos"


def descricao_lida(cod):
    return DESCRICOES[cod] if cod in TIPOS else z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def dv_safra(nn):
    soma, peso = 0, 2
    for c in reversed(nn):
        soma += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    r = soma % 11
    return "1" if r == 0 else "0" if r == 1 else str(11 - r)


def ultimos(t, n):
    return z(int(digitos(t)[-n:] or 0), n)


def boleto_safra(ced, t):
    nn = ultimos(t.get("nosso_numero"), 9)
    livre = ("7" + ultimos(ced["agencia"], 5) + z(int(digitos(ced["conta"])), 8) +
             z(int(digitos(ced["conta_digito"]) or 0), 1) + nn + "2")
    corpo = "422" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv_safra(digitos(t.get("nosso_numero"))), nn)


# ---------------------------------------------------------------- remittance, transcribed

OCORRENCIAS_REMESSA = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04",
                       "toRemessaCancelarAbatimento": "05", "toRemessaAlterarVencimento": "06",
                       "toRemessaProtestar": "09", "toRemessaAlterarSeuNumero": "08"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "09"}


def pct4(x):
    return z(int((Decimal(str(x)) * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)), 4)


def registros_400(d):
    ced, agora, rem = d["cedente"], d["agora"], z(d["remessa"], 3)
    ag, conta, dc = ultimos(ced["agencia"], 5), z(int(digitos(ced["conta"])), 8), z(int(ced["conta_digito"]), 1)
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 31, ag), (32, 39, conta), (40, 40, dc),
             (41, 46, " " * 6), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "422"),
             (80, 94, a("BANCO SAFRA", 15)), (95, 100, data(agora, "ddmmyy")), (101, 391, " " * 291),
             (392, 394, rem), (395, 400, "000001")]]
    total = 0
    for t in d["titulos"]:
        s = t["sacado"]
        i3 = (t.get("instrucao3") or "").strip()
        i3n = int(i3) if i3.isdigit() else 0
        i1, i2 = t.get("instrucao1") or "", t.get("instrucao2") or ""
        mov = OCORRENCIAS_REMESSA.get(t.get("ocorrencia"), "01")
        if mov == "01" and float(t.get("multa") or 0) > 0 and "16" in (i1[:2], i2[:2]):
            bloco = data(t.get("data_multa"), "ddmmyy") + pct4(t["multa"]) + "000"
        else:
            bloco = z(cents(t, "abatimento"), 13)
        esp = (t.get("especie") or "").strip()
        total += centavos(t["valor"])
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 22, ag), (23, 30, conta),
            (31, 31, dc), (32, 37, " " * 6), (38, 62, a(t.get("seu_numero"), 25)),
            (63, 71, ultimos(t["nosso_numero"], 9)), (72, 101, " " * 30), (102, 102, "0"), (103, 104, "00"),
            (105, 105, " "), (106, 107, z(i3n, 2)), (108, 108, t["carteira"]), (109, 110, mov),
            (111, 120, a(t["documento"], 10)), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "422"), (143, 147, "00000"),
            (148, 149, ESPECIES.get(esp) or esp[:2].rjust(2)), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, z(int(i1.strip() or 0), 2)),
            (159, 160, "10" if i3n > 0 else z(int(i2.strip() or 0), 2)), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, data(t.get("data_desconto"), "ddmmyy")), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, z(cents(t, "iof"), 13)), (206, 218, bloco),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "03")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, a(s["nome"], 40)),
            (275, 314, a(s.get("logradouro", "") + " " + s.get("numero", ""), 40)), (315, 324, a(s.get("bairro"), 10)),
            (325, 326, "  "), (327, 334, z(digitos(s.get("cep")) or 0, 8)), (335, 349, a(s.get("cidade"), 15)),
            (350, 351, a(s.get("uf"), 2)), (352, 381, a((s.get("avalista") or {}).get("nome"), 30)),
            (382, 388, " " * 7), (389, 391, "422"), (392, 394, rem), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 368, " " * 367), (369, 376, z(len(d["titulos"]), 8)), (377, 391, z(total, 15)),
                 (392, 394, rem), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- returns

# The reason a rejected entry (code 03) carries at positions 105-107.
MOTIVO_FIXTURE = 50


def codigos():
    return sorted(TIPOS) + [8]


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    ag, conta = ultimos(ced["agencia"], 5), z(int(digitos(ced["conta"])), 8)
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 40, z(int(ced["codigo"]), 14)),
                     (41, 46, " " * 6), (47, 76, a(ced["nome"], 30)), (77, 79, "422"), (80, 94, a("BANCO SAFRA", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 391, " " * 291), (392, 394, z(d["arquivo"], 3)),
                     (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        motivo = z(MOTIVO_FIXTURE, 3) if cod == 3 else "   "
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 22, ag), (23, 30, conta),
            (31, 31, ced["conta_digito"]), (32, 37, " " * 6), (38, 62, a("SN%d" % i, 25)), (63, 71, z(s, 9)),
            (72, 104, " " * 33), (105, 107, motivo), (108, 108, "1"), (109, 110, z(cod, 2)),
            (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 173, " " * 8), (174, 175, "DM"),
            (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
            (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
            (280, 292, z(0, 13)), (293, 295, "   "), (296, 301, hoje.strftime("%d%m%y") if pago else "000000"),
            (302, 394, " " * 93), (395, 400, z(len(linhas) + 1, 6))], 400))
        esperado.append({
            "tipo": TIPOS.get(cod, OUTRAS), "codigo": z(cod, 2), "descricao": descricao_lida(cod),
            "motivos": [motivo] if cod == 3 else [], "descricoes": [motivo_safra(MOTIVO_FIXTURE)] if cod == 3 else [],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_safra(ced, t), lambda layout, d: registros_400(d), retorno)
